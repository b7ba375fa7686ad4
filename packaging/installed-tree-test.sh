#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into a scratch prefix and uses it as a user would: the installed
# verlo-pack builds a stub from a job that names the installed default skin, with no
# --stub, and the built stub reads its package. The build tree's verlo-pack finds
# the source tree's skins. Usage: installed-tree-test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/verlo-pack libexec/verlo/verlo-stub share/verlo/skins/full/skin.ini \
    share/verlo/skins/classic/skin.ini share/doc/verlo/LICENSE share/doc/verlo/README.md \
    share/doc/verlo/copyright share/doc/verlo/changelog.gz \
    share/bash-completion/completions/verlo-pack share/zsh/vendor-completions/_verlo-pack \
    share/fish/vendor_completions.d/verlo-pack.fish; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

# The man pages are built when scdoc is there, and installed compressed.
if [ -f "$build/packaging/verlo-pack.1" ]; then
    for page in verlo-pack verlo-stub; do
        [ -f "$prefix/share/man/man1/$page.1.gz" ] || { echo "not installed: $page.1.gz"; exit 1; }
    done
fi

stub=$prefix/libexec/verlo/verlo-stub
stub_size=$(stat -c %s "$stub")
echo "installed stub: $stub_size bytes"
if [ "$stub_size" -ge 1048576 ]; then
    echo "the installed stub is 1 MB or more: is it stripped?"
    exit 1
fi

# The job lies in a folder of its own, so that Skin=full can only be the installed skin.
mkdir "$scratch/job"
cat >"$scratch/job/job.ini" <<'JOB'
[Package]
Title=Installed tree
Skin=full
[Item1]
Url=http://127.0.0.1:9/tool.tar.gz
JOB
"$prefix/bin/verlo-pack" build "$scratch/job/job.ini" -o "$scratch/setup"

# The built stub is the installed stub (only its 4 offset bytes patched) plus the package.
setup_size=$(stat -c %s "$scratch/setup")
[ "$setup_size" -gt "$stub_size" ] || { echo "the built stub carries no package"; exit 1; }
changed=$(cmp -l <(head -c "$stub_size" "$scratch/setup") "$stub" | wc -l || true)
[ "$changed" -le 4 ] || { echo "the built stub does not start with the installed stub"; exit 1; }

info=$(env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/setup" --info)
grep -qx 'Title: Installed tree' <<<"$info" || { echo "--info: $info"; exit 1; }
dump=$("$prefix/bin/verlo-pack" dump "$scratch/setup")
# scroll_thumb.bmp is one of the full skin's pictures, which the classic skin lacks.
grep -qx 'File.*\.Name: scroll_thumb.bmp' <<<"$dump" || { echo "dump: $dump"; exit 1; }
echo "built stub: $setup_size bytes; --info and dump read its package"

# In the build tree Skin=classic is the source tree's skin, found through build/skins.
# The classic skin has no file list: the job says so (ListMode=2).
sed -i 's/^Skin=full$/Skin=classic\nListMode=2/' "$scratch/job/job.ini"
"$build/verlo-pack" build "$scratch/job/job.ini" -o "$scratch/setup-classic"
dump=$("$build/verlo-pack" dump "$scratch/setup-classic")
grep -qx 'File.*\.Name: mask.bmp' <<<"$dump" && ! grep -q scroll_thumb <<<"$dump" ||
    { echo "dump: $dump"; exit 1; }
