#!/usr/bin/env bash
# Fails on an #include that runs up a floor: a file of a room of the program
# may include the headers of its own room and of the rooms it stands on, as
# the vantrimoleks_room() lines of CMakeLists.txt declare them, and no
# other; its tests (*_test.cpp) may also include tests/ and tools/. The
# build finds no header of a room that a target does not link, but only in
# the files it compiles: this covers every header, and so the inline
# functions that neither the compiler nor the linker sees from below.
set -euo pipefail
cd "$(dirname "$0")/.."

# "ROOM ON BELOW... SOURCES", each room's first line, in the order of the file.
declarations=$(sed -n 's/^vantrimoleks_room(\([a-z_]*\)\(.*\) SOURCES$/\1\2/p' CMakeLists.txt)
if [ -z "$declarations" ] ||
   [ "$(grep -c '^vantrimoleks_room(' CMakeLists.txt)" -ne "$(wc -l <<<"$declarations")" ]; then
  echo "check_layers.sh: each vantrimoleks_room() of CMakeLists.txt must start with a line" \
       "\"vantrimoleks_room(ROOM [ON ROOMS...] SOURCES\"" >&2
  exit 1
fi

declare -A below=()  # room -> the rooms under it, directly or through others
rooms=()
while read -r room on rest; do
  [ -z "$on" ] || [ "$on" = ON ] || {
    echo "check_layers.sh: cannot read the line of room $room" >&2
    exit 1
  }
  all=""
  for direct in $rest; do
    [ -n "${below[$direct]+set}" ] || {
      echo "check_layers.sh: $room stands on $direct, which is declared after it" >&2
      exit 1
    }
    for under in $direct ${below[$direct]}; do
      case " $all " in *" $under "*) ;; *) all+=" $under" ;; esac
    done
  done
  below[$room]=$all
  rooms+=("$room")
done <<<"$declarations"

# The files of the rooms: those git knows and does not ignore, or in sources
# without their history every one.
files() {
  local listed
  if listed=$(git ls-files --cached --others --exclude-standard -- "${rooms[@]}" 2>/dev/null) &&
     [ -n "$listed" ]; then
    printf '%s\n' "$listed"
  else
    find "${rooms[@]}" -type f
  fi
}

failed=0
while IFS= read -r file; do
  case $file in *.cpp | *.h) ;; *) continue ;; esac
  [ -f "$file" ] || continue  # removed, not yet committed
  room=${file%%/*}
  while IFS=: read -r line text; do
    included=${text#*\"}
    included=${included%%\"*}
    folder=${included%%/*}
    [ "$folder" != "$included" ] || continue  # beside the file, in its own folder
    [ "$folder" != "$room" ] || continue
    case " ${below[$room]} " in *" $folder "*) continue ;; esac
    if [[ $file == *_test.cpp && ($folder == tests || $folder == tools) ]]; then continue; fi
    echo "$file:$line: includes $included, of no room below $room/" \
         "($room/ stands on:${below[$room]:- nothing})"
    failed=1
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(files)
exit $failed
