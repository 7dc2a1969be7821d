#!/usr/bin/env bash
# Usage: catalogues.sh LUPDATE SOURCE_ROOT CATALOGUE.ts...
# Runs lupdate over the sources into copies of the catalogues the build lists, and fails when
# one of them has an entry that is unfinished, or left over from a text that is gone from the
# sources; when translations/ holds a catalogue the build does not list; or when lupdate no
# longer finds the texts of a few known windows and commands (a text that lost its marking).
set -euo pipefail

lupdate="$1"
root="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "catalogues: $*" >&2
    failed=1
}

listed=" $* "
for ts in "$root"/translations/*.ts; do
    [ -e "$ts" ] || continue
    [[ "$listed" == *" $ts "* ]] || fail "$(basename "$ts") is not listed in translations/catalogues.cmake"
done

# "state<TAB>context<TAB>source" for each entry of a catalogue that lupdate wrote; the state is
# its translation's type (unfinished, vanished, obsolete), or "done".
entries() {
    awk '/<context>/ { context = "" }
         /<name>/ && context == "" { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); context = $0 }
         /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
         /<translation/ { state = "done"
                          if (match($0, /type="[a-z]*"/)) state = substr($0, RSTART + 6, RLENGTH - 7)
                          print state "\t" context "\t" source }' "$1"
}

for ts in "$@"; do
    name="$(basename "$ts")"
    cp "$ts" "$work/$name"
    # English's catalogue holds the plural forms alone.
    only_plurals=()
    [ "$name" = zindle_en.ts ] && only_plurals=(-pluralonly)
    "$lupdate" -silent -locations none -source-language en "${only_plurals[@]}" "$root/src" \
        -ts "$work/$name"
    while IFS=$'\t' read -r state context source; do
        case "$state" in
            done) ;;
            unfinished) fail "$name: unfinished: $context: $source" ;;
            *) fail "$name: no longer in the sources ($state; the target zindle_update_catalogues removes it): $context: $source" ;;
        esac
    done < <(entries "$work/$name")
done

# Texts of the window, its dialogs and menus, the terminal and the core, by their contexts.
"$lupdate" -silent -locations none -source-language en "$root/src" -ts "$work/probe.ts"
found="$(entries "$work/probe.ts" | cut -f 2-)"
while IFS= read -r known; do
    grep -qxF "$known" <<<"$found" || fail "lupdate does not find the text: ${known/$'\t'/: }"
done <<KNOWN
MainWindow	Play
MainWindow	Show log
zindle::MainWindow	&amp;Quit
zindle::ContentView	How the game opens
Settings	Remove everything
Quit	Keep playing
About	About 3D Zindle
Log	Save the log
Verify	%Ln files
Terminal	no command given
Status	State: %1
KNOWN

[ "$failed" -eq 0 ] || exit 1
echo "catalogues: $# catalogue(s) complete, the known texts found"
