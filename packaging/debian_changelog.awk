# Writes CHANGELOG.md as the Debian changelog that the package installs as
# changelog.gz: each "## VERSION (DATE)" section, DATE in the form of
# RFC 2822, becomes an entry with its items ("- " and their indented lines)
# and a trailer line with the maintainer and DATE; a section without a
# date, the next version's, is left out until it has one.
#
#   awk -v package=NAME -v maintainer=NAME -v address=ADDRESS -f debian_changelog.awk CHANGELOG.md
function end_entry() {
  if (date == "") return
  print ""
  print " -- " maintainer " <" address ">  " date
  date = ""
}
/^## / {
  end_entry()
  # A section without a date ("## Unreleased") is no version yet: left out.
  if ($0 !~ /\(.*\)[ \t]*$/) next
  if (entries++ > 0) print ""
  date = $0
  sub(/^[^(]*\(/, "", date)
  sub(/\)[ \t]*$/, "", date)
  print package " (" $2 ") unstable; urgency=medium"
  print ""
  next
}
/^- / { if (date != "") print "  * " substr($0, 3); next }
/^  [^ ]/ { if (date != "") print "    " substr($0, 3); next }
END { end_entry() }
