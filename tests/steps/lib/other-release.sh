# The other Debian release: a clean root of it made with mmdebstrap (Debian 13
# on a Debian 12 host, Debian 12 on a Debian 13 host), kept under
# /var/cache/hulvane/ so that a fresh clone finds it again, and made anew when
# older than a week. Each run gets the cached root under an overlay, so what a
# run installs or builds is gone afterwards and the next run starts clean.
# Needs common.sh.

HULVANE_RELEASE_CACHE=${HULVANE_RELEASE_CACHE:-/var/cache/hulvane}

# Prints the codename of the release the host is not: bookworm or trixie.
hulvane_other_release() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    case "$codename" in
    bookworm) echo trixie ;;
    trixie) echo bookworm ;;
    *)
        echo "this host is Debian '$codename'; only Debian 12 (bookworm) and 13 (trixie) have another release to run" >&2
        return 1
        ;;
    esac
}

# What the cached root holds besides the base system: every package the test
# run and the browser build install, so that a run installs nothing, plus npm
# (which Debian 13's Node.js comes without).
hulvane_release_root_packages() {
    echo $HULVANE_TEST_PACKAGES $HULVANE_WEB_TEST_PACKAGES npm | tr ' ' '\n' | sort -u | paste -sd,
}

# hulvane_mounts_under DIR: lists the mount points at or below DIR.
hulvane_mounts_under() {
    awk -v dir="$1" '$2 == dir || index($2, dir "/") == 1 { print $2 }' /proc/self/mounts
}

# hulvane_release_root RELEASE: prints the cached root of RELEASE, made first
# when it is missing, older than a week or made for other packages. A root
# that is being replaced must have nothing mounted inside it.
hulvane_release_root() {
    local release=$1
    local root=$HULVANE_RELEASE_CACHE/$release
    local stamp=$root/.hulvane-root
    local packages
    packages=$(hulvane_release_root_packages)
    if [ -f "$stamp" ] && [ -z "$(find "$stamp" -mtime +6)" ] && [ "$(cat "$stamp")" = "$packages" ]; then
        echo "$root"
        return 0
    fi
    if [ -n "$(hulvane_mounts_under "$root")$(hulvane_mounts_under "$root.new")" ]; then
        echo "other release: $root is in use (mounted), not made anew" >&2
        return 1
    fi
    mkdir -p "$HULVANE_RELEASE_CACHE" || return 1
    rm -rf --one-file-system "$root.new"
    echo "other release: making a Debian $release root in $root (takes minutes)" >&2
    if ! mmdebstrap --variant=apt --include="$packages" --aptopt='APT::Install-Recommends "false"' \
        "$release" "$root.new" >&2; then
        rm -rf --one-file-system "$root.new"
        echo "other release: mmdebstrap could not make the $release root" >&2
        return 1
    fi
    echo "$packages" >"$root.new/.hulvane-root"
    rm -rf --one-file-system "$root"
    mv "$root.new" "$root"
    echo "$root"
}

# hulvane_in_release_root ROOT WORK COMMAND...: runs COMMAND inside an overlay
# of ROOT whose changes go to WORK/upper (which may hold files to add, such
# as the clone to test), with what Xvfb, Chromium and the sanitizers need:
# /proc, /sys, /dev with its pseudo terminals, and a /dev/shm of its own; and
# the network as the host has it: its name servers and the certificates it
# trusts (Node.js reads them only when NODE_EXTRA_CA_CERTS names the file).
# Everything is mounted in a mount namespace of its own, and the run has a
# process namespace of its own that dies with it, so that whatever way the
# run ends, its processes are killed and its mounts are gone: none is ever
# left on the host or in the cached root.
hulvane_in_release_root() {
    local root=$1 work=$2
    shift 2
    mkdir -p "$work/upper" "$work/overlay" "$work/merged" || return 1
    unshare --mount --pid --fork --kill-child --propagation private -- bash -euo pipefail -c '
        root=$1 work=$2 merged=$2/merged
        shift 2
        mount -t overlay overlay -o "lowerdir=$root,upperdir=$work/upper,workdir=$work/overlay" "$merged"
        mount -t proc proc "$merged/proc"
        mount --rbind /sys "$merged/sys"
        mount --rbind /dev "$merged/dev"
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$merged/dev/shm"
        cp /etc/resolv.conf "$merged/etc/resolv.conf"
        mkdir -p "$merged/etc/ssl/certs"
        cp -L /etc/ssl/certs/ca-certificates.crt "$merged/etc/ssl/certs/ca-certificates.crt"
        exec chroot "$merged" "$@"
    ' hulvane-release-root "$root" "$work" "$@"
}
