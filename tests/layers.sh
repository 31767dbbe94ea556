#!/usr/bin/env bash
# The layers' order, from the bottom: platform, game, render, screens, shell. A file includes headers of its
# own layer and of the layers below it only; SDL is included in platform/ and shell/ alone, GL nowhere below
# render/; the tools, the tests and the bench sit beside the layers, and no layer includes them. Prints every
# include that breaks the order and fails when there is one.
set -uo pipefail
root=${1:-$(dirname "${BASH_SOURCE[0]}")/..}
cd "$root" || exit 2
layers=(platform game render screens shell)
faults=0
for ((i = 0; i < ${#layers[@]}; i++)); do
  layer=${layers[i]}
  for ((j = i + 1; j < ${#layers[@]}; j++)); do
    above=${layers[j]}
    if grep -Hn "^#include \"$above/" "$layer"/*.cpp "$layer"/*.h 2>/dev/null; then
      echo "  ^ $layer/ includes $above/, a layer above it"
      faults=1
    fi
  done
done
for layer in "${layers[@]}"; do
  if grep -HnE '^#include "(tools|tests|bench)/' "$layer"/*.cpp "$layer"/*.h 2>/dev/null; then
    echo "  ^ $layer/ includes the tools, the tests or the bench, which sit beside the layers"
    faults=1
  fi
done
for layer in game render screens; do
  if grep -HnE '^#include <SDL' "$layer"/*.cpp "$layer"/*.h 2>/dev/null; then
    echo "  ^ SDL belongs to platform/ and shell/ only"
    faults=1
  fi
done
for layer in platform game; do
  if grep -HnE '^#include <GL/' "$layer"/*.cpp "$layer"/*.h 2>/dev/null; then
    echo "  ^ GL belongs to render/ and above"
    faults=1
  fi
done
[ "$faults" -eq 0 ] && echo "every include runs down the layers"
exit "$faults"
