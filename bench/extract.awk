# The example job of the benchmark done in awk: every line of the given
# yearly files (header line of the first one only), columns 1-4, 33 down to
# 20, 34, TAB-separated, "-99" shown as "?", CR LF line ends.
BEGIN {
  FS = "\t"; RS = "\r\n"; ORS = "\r\n"
  n = split("1 2 3 4 33 32 31 30 29 28 27 26 25 24 23 22 21 20 34", column, " ")
}
FNR == 1 && NR != 1 { next }
{
  line = ($(column[1]) == "-99") ? "?" : $(column[1])
  for (i = 2; i <= n; i++) {
    v = $(column[i])
    line = line "\t" ((v == "-99") ? "?" : v)
  }
  print line
}
