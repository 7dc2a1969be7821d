# Fresh minimal Debian roots for checks that need a clean system (sourced by bash scripts).
#
#   debian_mirror SUITE          the archive address this machine's apt configuration uses
#   debian_root_tarball SUITE CACHE_DIR
#                                prints the path of a tarball of a `debootstrap --variant=minbase`
#                                root of SUITE, made once and kept in CACHE_DIR
#   debian_root_unpack TARBALL DIR
#                                unpacks a fresh copy of that root into DIR
#
# The mirror is never written down here: it is read from /etc/apt/sources.list.d/*.sources and
# /etc/apt/sources.list, so the roots come from wherever this machine gets its packages.

# The first "deb" source that serves SUITE; failing that, the first one that serves a release
# (a suite without a "-updates"-like part), since one archive serves every release.
debian_mirror() {
    local suite="$1" exact="" any=""
    local file line key value types uris suites enabled
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        types="" uris="" suites="" enabled=""
        # deb822 stanzas are separated by blank lines; comment lines are skipped.
        while IFS= read -r line || [ -n "$line" ]; do
            case "$line" in
                \#*) continue ;;
            esac
            if [ -z "${line//[[:space:]]/}" ]; then
                _debian_mirror_consider "$suite" "$types" "$uris" "$suites" "$enabled"
                types="" uris="" suites="" enabled=""
                continue
            fi
            key="${line%%:*}" value="${line#*:}"
            case "${key,,}" in
                types) types="$value" ;;
                uris) uris="$value" ;;
                suites) suites="$value" ;;
                enabled) enabled="${value,,}" ;;
            esac
        done <"$file"
        _debian_mirror_consider "$suite" "$types" "$uris" "$suites" "$enabled"
    done
    local kind uri dist
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        # One-line form: deb [options] URI SUITE COMPONENTS...
        while read -r kind uri dist _; do
            [ "$kind" = deb ] && _debian_mirror_consider "$suite" deb "$uri" "$dist" ""
        done < <(sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file")
    done
    if [ -n "$exact" ]; then
        echo "$exact"
    elif [ -n "$any" ]; then
        echo "$any"
    else
        echo "debian-root: no Debian mirror in the apt configuration" \
            "(/etc/apt/sources.list.d/*.sources, /etc/apt/sources.list)" >&2
        return 1
    fi
}

# Sets `exact` or `any` (the caller's) from one enabled source entry with a usable address.
_debian_mirror_consider() {
    local suite="$1" types="$2" uris="$3" suites="$4" enabled="$5"
    local uri s
    [[ " $types " == *" deb "* ]] || return 0
    [[ "$enabled" == *no* ]] && return 0
    read -r uri _ <<<"$uris"
    [[ "$uri" =~ ^(https?|file): ]] || return 0
    for s in $suites; do
        if [ -z "$exact" ] && [ "$s" = "$suite" ]; then exact="$uri"; fi
        if [ -z "$any" ] && [[ "$s" != *-* ]] && [[ "$s" != */* ]]; then any="$uri"; fi
    done
}

debian_root_tarball() {
    local suite="$1" cache="$2"
    local tarball="$cache/$suite-minbase.tar"
    mkdir -p "$cache"
    (
        # Two checks may want the same root at once: one makes it, the other waits.
        flock 9
        if [ ! -f "$tarball" ]; then
            local mirror root
            mirror="$(debian_mirror "$suite")" || exit 1
            root="$(mktemp -d "$cache/root.XXXXXX")"
            echo "debian-root: making a $suite root from $mirror" >&2
            if ! debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.log" 2>&1; then
                cat "$root.log" >&2
                rm -rf "$root" "$root.log"
                exit 1
            fi
            tar -C "$root" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
            rm -rf "$root" "$root.log"
        fi
    ) 9>"$cache/.lock" || return 1
    echo "$tarball"
}

debian_root_unpack() {
    local tarball="$1" dir="$2"
    mkdir -p "$dir"
    tar -C "$dir" -xf "$tarball"
}

# debian_root_apt_settings ROOT: the root's apt reaches the mirror the way this machine's apt
# does (its proxy, and whether it accepts a Release file past its date, as a frozen mirror
# needs), and installs no recommended packages.
debian_root_apt_settings() {
    local root="$1"
    {
        echo 'APT::Install-Recommends "false";'
        apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy) ' || true
    } >"$root/etc/apt/apt.conf.d/90zindle-root"
}
