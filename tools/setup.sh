# shellcheck shell=bash disable=SC2034
# What tools/workflow and .ci/run share: the Debian packages each build needs,
# installing those this machine lacks, and the locales the tests read.
# Sourced, not run.

# The command-line tool and its demonstration.
demo_packages=(cmake make g++ locales)
# The Python module and its tests (Dask and pandas for the column converted in
# worker processes): Debian's packages are for Debian's python3, which the
# build picks even when another python3 comes first on PATH.
python_packages=(python3-dev python3-pybind11 python3-numpy python3-pytest python3-dask python3-pandas)
# Every test of the test preset.
test_packages=("${demo_packages[@]}" libgtest-dev libgmock-dev "${python_packages[@]}")
# The WebAssembly package and page, their Node and browser tests, and the
# native build of the cross-check table; npm too (install_npm).
wasm_packages=("${demo_packages[@]}" emscripten libfast-float-dev libfmt-dev node-acorn nodejs chromium
               chromium-driver python3-selenium)

# Runs a command as root: directly when this is root, through sudo otherwise.
as_root() {
  if ((EUID == 0)); then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "setup: '$*' needs root, and sudo is not installed" >&2
    return 1
  fi
}

# Installs those of the named Debian packages that this machine lacks, saying
# which, without asking.
install_missing() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]})); then
    echo "setup: installing the Debian packages ${missing[*]}"
    as_root apt-get update -qq || return
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
      --no-install-recommends "${missing[@]}"
  fi
}

# The UTF-8 locales the regional tests and the demonstration use, generated
# where missing.
generate_locales() {
  local name
  for name in de_DE fr_FR de_CH en_US; do
    if ! locale -a 2>/dev/null | grep -qix "${name}.utf-\?8"; then
      echo "setup: generating the locale ${name}.UTF-8"
      as_root localedef -i "$name" -f UTF-8 "${name}.UTF-8"
    fi
  done
}

# npm, which packs the JavaScript package and installs its tests' TypeScript
# compiler from the registry, from Debian's package where the machine has no npm:
# Debian's nodejs comes without it, and a Node.js from elsewhere that brings its
# own conflicts with Debian's.
install_npm() {
  command -v npm >/dev/null || install_missing npm
}
