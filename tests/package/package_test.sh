#!/usr/bin/env bash
# The Debian package as a user gets it: built from this build tree with CPack, checked by
# lintian, desktop-file-validate and appstreamcli, installed with apt-get into a fresh minimal
# Debian root, and run there with nothing of the build tree beside it.
#   package_test.sh SOURCE_DIR BUILD_DIR APP_ID SERVER
# SERVER is a loopback file server (bench_server) started inside the root for `zindle status`.
# The download over HTTPS goes to `openssl s_server` on loopback, with a certificate of a CA
# made here and installed into the root, as a system's own CAs are.
# Needs root (debootstrap, chroot); the root's tarball is kept in BUILD_DIR/package-root.
set -euo pipefail
source_dir="$1" build_dir="$2" app_id="$3" server="$4"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the package test needs root for debootstrap and chroot (CI runs as root)"
    exit 77
fi
# shellcheck source=../support/debian-root.sh
source "$source_dir/tests/support/debian-root.sh"

work="$(mktemp -d "$build_dir/package-test.XXXXXX")"
root="$work/root"
server_pid=""
https_pid=""
finish() {
    if [ -n "$https_pid" ]; then
        kill "$https_pid" 2>/dev/null || true
        wait "$https_pid" 2>/dev/null || true
    fi
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    # Nothing is mounted into the root, so removing it cannot reach outside it.
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "== $* (at ${SECONDS} s)"; }

# wait_for_port NAME PID LOG READ OUT: the port of the server PID, once `READ OUT` prints it;
# fails with the server's log LOG when it ends first, or when it gives none.
wait_for_port() {
    local name="$1" pid="$2" log="$3" read="$4" out="$5" port=""
    for _ in $(seq 1 100); do
        port="$("$read" "$out")"
        if [ -n "$port" ]; then
            echo "$port"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; fail "$name ended"; }
        sleep 0.1
    done
    fail "$name gave no port"
}
first_line() { head -n 1 "$1" 2>/dev/null; }
accepted_port() { sed -n 's/^ACCEPT 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$1"; }

step "building the package"
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/out/zindle_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no zindle_*.deb"
deb="${debs[0]}"
version="$(dpkg-deb -f "$deb" Version)"
arch="$(dpkg-deb -f "$deb" Architecture)"
[ "$(basename "$deb")" = "zindle_${version}_${arch}.deb" ] || fail "package file name $(basename "$deb")"
[ "$arch" = "$(dpkg --print-architecture)" ] || fail "architecture $arch"
depends="$(dpkg-deb -f "$deb" Depends)"
# The launcher's libraries (its Markdown parser among them), its CA store, and what the engine
# loads to open its window and play.
# A library renamed for the 64-bit time transition (Debian 13's libqt6core6t64) counts as itself.
for package in libqt6core6 libmd4c0 ca-certificates libx11-6 libxcursor1 libgl1 libasound2; do
    grep -qE "(^|, )$package(t64)?( |,|$)" <<<"$depends" || fail "no $package in Depends: $depends"
done
recommends="$(dpkg-deb -f "$deb" Recommends)"
for package in qt6-wayland qt6-translations-l10n libpulse0 libvulkan1 xdg-utils; do
    grep -qE "(^|, )$package( |,|$)" <<<"$recommends" || fail "no $package in Recommends: $recommends"
done

step "the package's files"
# Exactly the installed tree, no more (directories aside).
expected="$(
    cat <<LIST
/usr/bin/zindle
/usr/share/applications/$app_id.desktop
/usr/share/bash-completion/completions/zindle
/usr/share/doc/zindle/changelog.gz
/usr/share/doc/zindle/copyright
/usr/share/icons/hicolor/128x128/apps/$app_id.png
/usr/share/icons/hicolor/16x16/apps/$app_id.png
/usr/share/icons/hicolor/256x256/apps/$app_id.png
/usr/share/icons/hicolor/32x32/apps/$app_id.png
/usr/share/icons/hicolor/48x48/apps/$app_id.png
/usr/share/icons/hicolor/512x512/apps/$app_id.png
/usr/share/icons/hicolor/64x64/apps/$app_id.png
/usr/share/icons/hicolor/scalable/apps/$app_id.svg
/usr/share/man/man1/zindle.1.gz
/usr/share/metainfo/$app_id.metainfo.xml
/usr/share/zsh/vendor-completions/_zindle
LIST
)"
actual="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort)"
[ "$actual" = "$(sort <<<"$expected")" ] ||
    fail "the package holds other files than expected:$(diff <(sort <<<"$expected") <(echo "$actual"))"
# The same tree from cmake --install with DESTDIR, for a user who installs without the package.
DESTDIR="$work/dest" cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install"; }
[ "$(cd "$work/dest" && find . -type f | sed 's|^\./|/|' | sort)" = "$actual" ] ||
    fail "cmake --install gives another tree than the package"

step "validators"
mkdir -p "$work/contents"
dpkg-deb -x "$deb" "$work/contents"
# validate NAME COMMAND...: runs a validator, its whole output in the log when it fails.
validate() {
    local name="$1"
    shift
    if ! "$@" >"$work/$name.log" 2>&1; then
        cat "$work/$name.log" >&2
        fail "$name"
    fi
}
validate lintian lintian --fail-on error --tag-display-limit 0 "$deb"
if grep -q '^W: ' "$work/lintian.log"; then
    echo "lintian warnings:"
    grep '^W: ' "$work/lintian.log"
fi
validate desktop-file-validate desktop-file-validate "$work/contents/usr/share/applications/$app_id.desktop"
validate appstreamcli appstreamcli validate --no-net "$work/contents/usr/share/metainfo/$app_id.metainfo.xml"

step "a fresh Debian root"
suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
tarball="$(debian_root_tarball "$suite" "$build_dir/package-root")"
debian_root_unpack "$tarball" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
debian_root_apt_settings "$root"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

step "apt-get install ./$(basename "$deb")"
# The downloaded packages are kept beside the root's tarball, so that later runs fetch nothing
# that has not changed.
archives="$build_dir/package-root/archives"
mkdir -p "$archives"
cp "$deb" "$root/tmp/"
find "$archives" -name '*.deb' -exec cp {} "$root/var/cache/apt/archives/" \;
in_root apt-get update -q >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get update"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "/tmp/$(basename "$deb")" man-db >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install"; }
find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec cp -u {} "$archives/" \;
rm -rf "$work/dest" "$work/contents"

step "the installed program"
[ "$(in_root zindle --version)" = "3D Zindle $version" ] || fail "zindle --version: $(in_root zindle --version 2>&1)"
help="$(in_root zindle --help)" || fail "zindle --help"
[[ "$help" == "Usage: zindle "* ]] || fail "zindle --help: $help"
[ "$(in_root man -w zindle)" = "/usr/share/man/man1/zindle.1.gz" ] || fail "man -w zindle: $(in_root man -w zindle 2>&1)"
in_root man -P cat zindle 2>/dev/null | grep -q 'ZINDLE_GAME_BASE_URL' || fail "man zindle does not read"

# `zindle status` against a loopback server inside the root, which serves an engine and a game
# archive of known sizes for the download size.
cp "$server" "$root/usr/local/bin/zindle-test-server"
hosts="$root/srv/hosts"
mkdir -p "$hosts/godotengine/godot/releases/download/3.5.3-stable" "$hosts/pelorin/grix/archive/refs/heads"
truncate -s 30000000 "$hosts/godotengine/godot/releases/download/3.5.3-stable/Godot_v3.5.3-stable_x11.64.zip"
truncate -s 12000000 "$hosts/pelorin/grix/archive/refs/heads/master.zip"
# Started with exec, so that the pid kept is the server's own and the clean-up ends it.
(exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    /usr/local/bin/zindle-test-server /srv/hosts) >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
port="$(wait_for_port "the loopback server" "$server_pid" "$work/server.log" first_line "$work/server.out")" ||
    exit 1
status="$(in_root env ZINDLE_GAME_BASE_URL="http://127.0.0.1:$port" \
    ZINDLE_ENGINE_BASE_URL="http://127.0.0.1:$port" zindle status 2>&1)" ||
    fail "zindle status: $status"
grep -qx 'State: Not downloaded' <<<"$status" || fail "zindle status: $status"
grep -qx 'Download size: about 42 MB' <<<"$status" || fail "zindle status (no download size): $status"

step "a download over HTTPS"
# A CA, and a certificate for 127.0.0.1 that it signs.
tls="$work/tls"
mkdir -p "$tls"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=zindle test CA" \
    -keyout "$tls/ca.key" -out "$tls/ca.crt" >"$tls/openssl.log" 2>&1 || { cat "$tls/openssl.log" >&2; fail "the test CA"; }
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$tls/server.key" \
    -out "$tls/server.csr" >>"$tls/openssl.log" 2>&1 || { cat "$tls/openssl.log" >&2; fail "the server key"; }
printf 'subjectAltName=IP:127.0.0.1\n' >"$tls/server.ext"
openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.crt" -CAkey "$tls/ca.key" -CAcreateserial \
    -days 2 -extfile "$tls/server.ext" -out "$tls/server.crt" >>"$tls/openssl.log" 2>&1 ||
    { cat "$tls/openssl.log" >&2; fail "the server certificate"; }
# The game archive, and a checksum list without the engine's line: the run ends there, after
# two downloads over HTTPS. In its -HTTP mode s_server sends each file as it stands, so each is
# a whole answer with its length: a body that only the connection's end delimits never ends for
# Qt there.
https_hosts="$work/https-hosts"
mkdir -p "$work/game/grix-master"
printf 'config_version=4\n\n[application]\n\nconfig/name="Grix"\n' >"$work/game/grix-master/project.godot"
(cd "$work/game" && zip -qr "$work/game.zip" grix-master) || fail "zip"
echo "0000  Godot_v3.5.3-stable_linux_server.64.zip" >"$work/SHA512-SUMS.txt"
# serve FILE PATH: FILE as the answer to a GET of PATH.
serve() {
    mkdir -p "$(dirname "$https_hosts/$2")"
    {
        printf 'HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n'
        printf 'Content-Length: %s\r\nConnection: close\r\n\r\n' "$(stat -c %s "$1")"
        cat "$1"
    } >"$https_hosts/$2"
}
serve "$work/game.zip" pelorin/grix/archive/refs/heads/master.zip
serve "$work/SHA512-SUMS.txt" godotengine/godot/releases/download/3.5.3-stable/SHA512-SUMS.txt
(cd "$https_hosts" && exec openssl s_server -accept 127.0.0.1:0 -cert "$tls/server.crt" \
    -key "$tls/server.key" -HTTP) >"$work/https.out" 2>"$work/https.log" &
https_pid=$!
https_port="$(wait_for_port "openssl s_server" "$https_pid" "$work/https.log" accepted_port "$work/https.out")" ||
    exit 1
https_play() {
    in_root env ZINDLE_GAME_BASE_URL="https://127.0.0.1:$https_port" \
        ZINDLE_ENGINE_BASE_URL="https://127.0.0.1:$https_port" zindle play 2>&1
}
# Before the CA is installed, the certificate is refused in the one sentence that says why.
if played="$(https_play)"; then fail "zindle play succeeded without the CA: $played"; fi
grep -qF "Needs something: The secure connection to 127.0.0.1:$https_port could not be verified" <<<"$played" ||
    fail "zindle play without the CA: $played"
cp "$tls/ca.crt" "$root/usr/local/share/ca-certificates/zindle-test-ca.crt"
in_root update-ca-certificates >"$work/update-ca.log" 2>&1 || { cat "$work/update-ca.log" >&2; fail "update-ca-certificates"; }
if played="$(https_play)"; then fail "zindle play succeeded with no engine to download: $played"; fi
grep -qx "Needs something: The checksum list has no entry for Godot_v3.5.3-stable_x11.64.zip." <<<"$played" ||
    fail "zindle play over HTTPS: $played"
grep -qx "Downloading https://127.0.0.1:$https_port/pelorin/grix/archive/refs/heads/master.zip" \
    "$root/root/.local/state/zindle/last-run.log" || fail "the game was not downloaded: $(cat "$root/root/.local/state/zindle/last-run.log")"
[ -n "$(find "$root/root/.local/share/Grix Ridar 3D/Game" -name project.godot)" ] || fail "the game is not installed"
kill "$https_pid" 2>/dev/null || true
wait "$https_pid" 2>/dev/null || true

step "where the desktop looks"
for file in "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml" \
    "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" /usr/share/bash-completion/completions/zindle \
    /usr/share/zsh/vendor-completions/_zindle; do
    [ -s "$root$file" ] || fail "$file is missing"
done
grep -qx 'Exec=/usr/bin/zindle' "$root/usr/share/applications/$app_id.desktop" || fail "Exec in the desktop entry"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" || fail "Icon in the desktop entry"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo has no release $version"
for size in 16 32 48 64 128 256 512; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$png" ] || fail "no $size px icon"
    # The PNG header's width and height, big-endian, at bytes 16 to 23.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
    [ "$width $height" = "$size $size" ] || fail "the $size px icon is $width x $height"
done

# The completions offer every command and option that --help lists.
commands="$(awk '/^Commands:/ {on = 1; next} /^$/ {on = 0} on {print $1}' <<<"$help")"
options="$(grep -oE -- '(^| )--?[a-z]+' <<<"$help" | tr -d ' ' | sort -u)"
[ -n "$commands" ] && [ -n "$options" ] || fail "no commands or options read from --help"
for word in $commands $options; do
    grep -qw -- "$word" "$root/usr/share/bash-completion/completions/zindle" || fail "bash completion lacks $word"
    grep -q -- "$word" "$root/usr/share/zsh/vendor-completions/_zindle" || fail "zsh completion lacks $word"
done
complete_word() {
    in_root bash -c 'source /usr/share/bash-completion/completions/zindle
        COMP_WORDS=(zindle "$@"); COMP_CWORD=$#; _zindle; echo "${COMPREPLY[*]}"' _ "$@"
}
[ "$(complete_word st)" = "status" ] || fail "bash completes \"st\" as \"$(complete_word st)\""
[ "$(complete_word play --v)" = "--verbose --version" ] || fail "bash completes \"play --v\" as \"$(complete_word play --v)\""
echo "ok: package $(basename "$deb")"
