#!/usr/bin/env bash
# The include rules hold the real tree, and each kind of fault in a copy of it stops the check with
# one line that names the file.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/src" "$source_dir/docs" "$work/"
check() { python3 "$source_dir/scripts/layers.py" check --root "$work" 2>&1; }

out="$(check)" || { echo "the tree breaks its own rules: $out"; exit 1; }

# file | line it holds | what the check must say
cases=(
  'src/world/Bad.cpp|#include <SDL2/SDL.h>|src/world/Bad.cpp: includes <SDL2/SDL.h>'
  'src/ui/Bad.h|#include <epoxy/gl.h>|src/ui/Bad.h: includes <epoxy/gl.h>'
  'src/economy/Bad.cpp|#include <oneapi/tbb.h>|includes <oneapi/tbb.h>'
  'src/player/Bad.cpp|#include <imgui/imgui.h>|includes <imgui/imgui.h>'
  'src/battle/Bad.cpp|#include <AL/al.h>|includes <AL/al.h>'
  'src/core/Bad.cpp|#include "platform/engine/Engine.h"|includes platform/engine/Engine.h, which is the engine'"'"'s own'
  'src/shop/Bad.cpp|#include "platform/render/GlProgram.h"|includes platform/render/GlProgram.h, which is the engine'"'"'s own'
  'src/world/Bad.cpp|#include "ui/GameUI.h"|src/world/Bad.cpp: world -> ui points up'
  'src/ui/Bad.cpp|#include "ui/Popup.h"\n#include "app/App.h"|src/ui/Bad.cpp: includes app/App.h, which is the program'"'"'s'
  'src/platform/scene/Bad.cpp|#include "world/Grid.h"|the engine includes the game header world/Grid.h'
)
failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file text expected <<<"$entry"
  printf '%b\n' "$text" >"$work/$file"
  if out="$(check)"; then status=0; else status=1; fi
  rm "$work/$file"
  if [[ $status -eq 0 || "$out" != *"$expected"* ]]; then
    echo "FAIL $file ($text): wanted '$expected', got: $out"
    failed=1
  fi
done
exit $failed
