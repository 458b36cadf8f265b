#!/bin/sh
# Runs the suite as a newcomer on a fresh Debian would: makes a minimal Debian system of the named release
# with debootstrap (once; later runs reuse it), clones this repository's main branch into it and runs
# ./test.sh there, with /proc, /sys and /dev bound in. Needs root and the debootstrap package.
# Usage: sh scripts/distro-check.sh bookworm|trixie
#   DISTRO_ROOT  where the systems are kept (default /var/tmp/brote-distro); DISTRO_ROOT/<release>
#   MIRROR       the Debian mirror debootstrap and apt use (default http://deb.debian.org/debian)
#   SECURITY_MIRROR  the one for security updates (default http://deb.debian.org/debian-security)
#   BRANCH       the branch to clone (default main)
#   FRESH=1      make the system anew even when one is kept
set -eu
release=${1:-}
case "$release" in
    bookworm | trixie) ;;
    *) echo "usage: $0 bookworm|trixie" >&2; exit 2 ;;
esac
[ "$(id -u)" = 0 ] || { echo "$0: needs root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "$0: needs debootstrap: apt-get install -y debootstrap" >&2; exit 1; }
repo=$(cd "$(dirname "$0")/.." && pwd)
root=${DISTRO_ROOT:-/var/tmp/brote-distro}/$release
mirror=${MIRROR:-http://deb.debian.org/debian}
branch=${BRANCH:-main}

mounted=""
# Unbind what was bound, innermost first, whatever way the script ends.
cleanup() {
    for m in $mounted; do
        umount -l "$root/$m" 2>/dev/null || true
    done
}
trap cleanup EXIT INT TERM

if [ "${FRESH:-0}" = 1 ] && [ -d "$root" ]; then
    rm -rf --one-file-system "$root"
fi
if [ ! -x "$root/usr/bin/apt-get" ]; then
    echo "==== making a minimal $release system in $root"
    mkdir -p "$root"
    debootstrap --variant=minbase "$release" "$root" "$mirror"
fi
for m in proc sys dev dev/pts; do
    mkdir -p "$root/$m"
    mount --bind "/$m" "$root/$m"
    mounted="$m $mounted"
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# As a newcomer's installed system has them: the release's updates and security updates beside it.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb ${SECURITY_MIRROR:-http://deb.debian.org/debian-security} $release-security main
EOF

echo "==== $release: git, and a fresh clone of $branch"
chroot "$root" sh -c 'apt-get -q update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get -q upgrade -y >/dev/null &&
    DEBIAN_FRONTEND=noninteractive apt-get -q install -y git ca-certificates >/dev/null'
rm -rf --one-file-system "$root/root/brote"
git clone -q --no-local --branch "$branch" "$repo" "$root/root/brote"

echo "==== $release: ./test.sh in the clone"
status=0
chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    sh -c 'cd /root/brote && ./test.sh' || status=$?
echo "==== $release: ./test.sh $([ $status -eq 0 ] && echo passed || echo "FAILED (status $status; logs in $root/root/brote/build/Testing/Temporary)")"
exit $status
