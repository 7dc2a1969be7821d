#!/usr/bin/env bash
# The man page names everything the README tells a user of the program: each command, option,
# environment variable, file and exit status of its sections on the terminal, the files and the
# download hosts. A README that names something new fails here until data/zindle.h2m (or the
# program's --help, which the man page is made from) says it too.
#   man_page.sh README MAN_PAGE_GZ
set -euo pipefail
readme="$1" page="$2"

# The page as a reader sees it, without roff's font changes and escapes.
text="$(zcat "$page" | sed -e 's/\\f[BIRP]//g' -e 's/\\,//g' -e 's/\\\///g' -e 's/\\-/-/g' \
    -e 's/^\.[A-Z]* *//')"
text="$(tr '\n' ' ' <<<"$text")"

# The README's sections that describe the installed program.
sections="$(awk '/^## / {keep = ($0 ~ /From a terminal|Where the launcher keeps its files|Download hosts/)} keep' "$readme")"
[ -n "$sections" ] || { echo "FAIL: the README's sections on the program were not found" >&2; exit 1; }

wanted=()
# Every `...` in those sections, and every word of the command block.
while IFS= read -r item; do wanted+=("$item"); done < <(grep -o '`[^`]*`' <<<"$sections" | tr -d '`')
while IFS= read -r item; do wanted+=("$item"); done < <(grep -oE '^zindle +[a-z]+' <<<"$sections" | awk '{print $2}')
while IFS= read -r item; do wanted+=("$item"); done < <(grep -oE -- '--[a-z]+' <<<"$sections")
while IFS= read -r item; do wanted+=("$item"); done < <(grep -oE 'exit status [0-9]+' <<<"$sections" | awk '{print $3}')
while IFS= read -r item; do wanted+=("$item"); done < <(grep -oE '\$[A-Z_]+' <<<"$sections" | tr -d '$')

missing=0
for item in "${wanted[@]}"; do
    if ! grep -qF -- "$item" <<<"$text"; then
        echo "FAIL: the README names \"$item\"; the man page does not" >&2
        missing=1
    fi
done
[ "${#wanted[@]}" -ge 20 ] || { echo "FAIL: only ${#wanted[@]} items read from the README" >&2; exit 1; }
[ "$missing" -eq 0 ] || exit 1
echo "ok: the man page names all ${#wanted[@]} items of the README"
