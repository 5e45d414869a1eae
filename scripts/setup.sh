#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are not installed yet; with
# --web also those of scripts/packages-web.txt, and a deb-src entry for Debian's own archive so
# that scripts/web-deps.sh can fetch the libraries' sources. Runs as root, or through sudo
# otherwise. Does nothing when everything is present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages.txt")
web=0
if [ "${1:-}" = "--web" ]; then
    web=1
    lists+=("$here/packages-web.txt")
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

updated=0
if [ "$web" -eq 1 ] && ! grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding a deb-src entry for Debian's archive (for the web build's library sources)"
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$suite" "$suite" | $sudo tee /etc/apt/sources.list.d/parkbay-src.sources >/dev/null
    $sudo apt-get update -qq
    updated=1
fi

missing=()
for list in "${lists[@]}"; do
    while read -r pkg; do
        pkg=${pkg%%#*}
        pkg=$(echo "$pkg" | tr -d '[:space:]')
        [ -z "$pkg" ] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done <"$list"
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
[ "$updated" -eq 1 ] || $sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
