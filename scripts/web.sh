#!/usr/bin/env bash
# Builds the game for a web browser with Debian's Emscripten and serves it on this machine's network.
#   bash scripts/web.sh           set up, build, serve on the network (prints the address to open; https with
#                                 ORVANE_WEB_CERT and ORVANE_WEB_KEY, which a phone needs to install the app)
#   bash scripts/web.sh build     set up and build only (build/web/site)
#   bash scripts/web.sh test      build, then play the page by touch in headless chromium at a phone's size
#                                 (tests/web/browser-test.mjs; pictures in build/web/shots); the test command runs it
#   bash scripts/web.sh bench     build, then print the cost of a frame in that browser, as a benchmark does, at
#                                 pixel ratios 1 and 3 with the tier following the frame rate and at 3's full picture
# The libraries are built once from Debian's sources into $ORVANE_WEB_CACHE (default ~/.cache/orvane-web).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mode="${1:-serve}"
case "$mode" in serve | build | test | bench) ;; *) echo "usage: bash scripts/web.sh [serve|build|test|bench]" >&2; exit 2 ;; esac
port="${ORVANE_WEB_PORT:-8080}"
cache="${ORVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvane-web}"
jobs="${ORVANE_WEB_JOBS:-$(nproc)}"

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "web: need root (or sudo) to install packages" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# Debian's Emscripten, and the tools to fetch Debian's library sources.
need=()
packages=(emscripten dpkg-dev python3 cmake ninja-build nlohmann-json3-dev libfmt-dev libglm-dev libstb-dev
          fonts-dejavu-core)
# The browser test's own: Debian's chromium, and npm for the pinned DevTools client (any npm there is will do:
# Debian's cannot go beside another distribution's node).
if [[ "$mode" == test || "$mode" == bench ]]; then
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi
for p in "${packages[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] || need+=("$p")
done
if [[ ${#need[@]} -gt 0 ]]; then
  echo "web: installing ${need[*]}" >&2
  "${sudo[@]}" apt-get update -qq >/dev/null
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
# Emscripten's node scripts find their modules in Debian's folder even under another distribution's node.
export NODE_PATH=/usr/share/nodejs

prefix="$cache/prefix"
fetch_sources() {
  mkdir -p "$cache/src"
  if ! grep -rqs '^Types: deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src .*bookworm' /etc/apt/sources.list; then
    echo "web: adding a deb-src entry for bookworm" >&2
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
      "${sudo[@]}" tee /etc/apt/sources.list.d/orvane-web-src.sources >/dev/null
    "${sudo[@]}" apt-get update -qq >/dev/null
  fi
  (cd "$cache/src" && apt-get source -qq --download-only libsdl2 bullet imgui >/dev/null 2>&1 ||
    apt-get source -qq --download-only libsdl2 bullet imgui)
  (cd "$cache/src" && for dsc in *.dsc; do
    dir=$(basename "$dsc" .dsc); dir=${dir%%_*}-$(echo "$dsc" | sed -E 's/^[^_]+_([^-]+)(-.*)?\.dsc$/\1/' | sed -E 's/^[0-9]+://; s/\+dfsg.*//; s/~dfsg.*//')
    ls -d "${dsc%%_*}"-*/ >/dev/null 2>&1 || dpkg-source -x --no-check "$dsc" >/dev/null
  done)
}

build_libs() {
  [[ -f "$prefix/.done" ]] && return
  fetch_sources
  local src; mkdir -p "$prefix"
  src=$(ls -d "$cache"/src/libsdl2-*/ | head -1)
  emcmake cmake -S "$src" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$cache/build/sdl2" -j "$jobs" >/dev/null && cmake --install "$cache/build/sdl2" >/dev/null
  src=$(ls -d "$cache"/src/bullet-*/ | head -1)
  emcmake cmake -S "$src" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON >/dev/null
  cmake --build "$cache/build/bullet" -j "$jobs" --target BulletCollision LinearMath >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$cache"/build/bullet/src/BulletCollision/libBulletCollision.a "$cache"/build/bullet/src/LinearMath/libLinearMath.a "$prefix/lib/"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  src=$(ls -d "$cache"/src/imgui-*/ | head -1)
  mkdir -p "$prefix/include/imgui/backends" && cp "$src"/*.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.* "$src"/backends/imgui_impl_opengl3* "$prefix/include/imgui/backends/"
  mkdir -p "$prefix/src/imgui" && cp "$src"/imgui*.cpp "$prefix/src/imgui/"
  # Header-only libraries come from the desktop's Debian packages as they are.
  cp -r /usr/include/nlohmann /usr/include/fmt /usr/include/glm "$prefix/include/"
  mkdir -p "$prefix/include/stb" && cp /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
  touch "$prefix/.done"
}

build_libs
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S "$root" -B "$root/build/web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_WEB_PREFIX="$prefix" \
  "${launcher[@]}" >/dev/null
cmake --build "$root/build/web" -j "$jobs"
site="$root/build/web/site"
echo "web: the page is in $site" >&2
[[ "$mode" == build ]] && exit 0

if [[ "$mode" == test || "$mode" == bench ]]; then
  # The DevTools client at the version tests/web/package-lock.json pins, installed beside a copy of the test
  # (node looks for modules from the script's folder up).
  node_dir="$cache/node"
  mkdir -p "$node_dir"
  if ! cmp -s "$root/tests/web/package-lock.json" "$node_dir/package-lock.json" ||
     [[ ! -d "$node_dir/node_modules/puppeteer-core" ]]; then
    cp "$root"/tests/web/package.json "$root"/tests/web/package-lock.json "$node_dir/"
    (cd "$node_dir" && npm ci --silent --no-audit --no-fund)
  fi
  cp "$root/tests/web/browser-test.mjs" "$node_dir/"
  port="${ORVANE_WEB_TEST_PORT:-$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}"
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || { echo "web: the test server did not start" >&2; exit 1; }
    sleep 0.05
  done
  if [[ "$mode" == test ]]; then
    # Saves that travel: with the desktop build there (the test command builds it first), its settings window
    # exports a progress file for the page to import, and it takes the page's export back.
    desktop="$root/build/release/orvane" travel=()
    if [[ -x "$desktop" ]]; then
      away="$root/build/web/shots/desktop"
      rm -rf "$away" && mkdir -p "$away"
      echo '[{"at": 150, "click": "SettingsButton"}, {"at": 160, "click": "ExportButton"}, {"at": 170, "quit": true}]' \
        >"$away/export.json"
      XDG_DOCUMENTS_DIR="$away/documents" "$desktop" --headless --data-dir "$away/data" --script "$away/export.json" \
        >/dev/null
      travel=(ORVANE_WEB_DESKTOP="$desktop" ORVANE_WEB_DESKTOP_SAVE="$away/documents/orvane-progress.dat")
    fi
    # The test stops the server itself to take the network away.
    env "${travel[@]}" ORVANE_WEB_SERVER_PID=$server ORVANE_WEB_SITE="$site" \
      node "$node_dir/browser-test.mjs" test "http://127.0.0.1:$port/" "$root/build/web/shots"
    exit
  fi
  # A phone's pixel ratio of 3 and a plain 1, the tier following the frame rate, and ratio 3's full picture;
  # ORVANE_WEB_BENCH_DPR (and ORVANE_WEB_BENCH_QUALITY) run one of them, or another.
  cases=("1 " "3 " "3 0")
  [[ -n "${ORVANE_WEB_BENCH_DPR:-}" ]] && cases=("$ORVANE_WEB_BENCH_DPR ${ORVANE_WEB_BENCH_QUALITY:-}")
  header=1
  for case in "${cases[@]}"; do
    read -r dpr quality <<<"$case"
    ORVANE_WEB_BENCH_DPR=$dpr ORVANE_WEB_BENCH_QUALITY=${quality:-} ORVANE_WEB_BENCH_HEADER=$header \
      node "$node_dir/browser-test.mjs" bench "http://127.0.0.1:$port/"
    header=0
  done
  exit
fi

lan=$(hostname -I 2>/dev/null | awk '{print $1}')
# A phone installs the page and keeps it for offline play only from a secure context: https, or its own
# localhost. ORVANE_WEB_CERT and ORVANE_WEB_KEY (PEM files of a certificate the phone trusts) serve https.
cert="${ORVANE_WEB_CERT:-}" key="${ORVANE_WEB_KEY:-}"
if [[ -n "$cert" || -n "$key" ]]; then
  [[ -f "$cert" && -f "$key" ]] || { echo "web: ORVANE_WEB_CERT and ORVANE_WEB_KEY must both name PEM files" >&2; exit 2; }
  echo "Open https://localhost:$port/ here${lan:+, or https://$lan:$port/ on a phone on the same network}."
  exec python3 -c '
import functools, http.server, ssl, sys
port, site, cert, key = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
server = http.server.ThreadingHTTPServer(("0.0.0.0", port), handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()' "$port" "$site" "$cert" "$key"
fi
echo "Open http://localhost:$port/ here${lan:+, or http://$lan:$port/ on a phone on the same network}."
exec python3 -m http.server "$port" --bind 0.0.0.0 --directory "$site"
