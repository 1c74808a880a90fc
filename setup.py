"""Builds and installs the Python module pimunits with CMake, from this source
tree and without a network: `pip install --no-build-isolation .` takes
setuptools, wheel and pybind11 from the system (Debian: python3-setuptools,
python3-wheel, python3-pybind11, python3-dev). The package holds the extension
and the shared library it links."""

import importlib.util
import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent

# Without a network nothing is fetched: the interpreter pip runs, the one the
# module is built for, must see them (CMake would only warn and build nothing).
MISSING = [name for name in ("pybind11", "numpy", "wheel") if importlib.util.find_spec(name) is None]
if MISSING:
    sys.exit(f"pimunits: {sys.executable} cannot import {', '.join(MISSING)}. On Debian, install python3-pybind11 "
             "python3-numpy python3-dev python3-setuptools python3-wheel python3-venv, make the virtual environment "
             "with /usr/bin/python3 -m venv --system-site-packages VENV and run "
             "VENV/bin/pip install --no-build-isolation .")


def project_version():
    """The project's version, written once in VERSION (CMake reads it too)."""
    return (ROOT / "VERSION").read_text(encoding="utf-8").strip()


class CMakeBuild(build_ext):
    """Configures the project with only the module, builds it and copies its
    package folder (extension, shared library, __init__.py) into the wheel."""

    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        package = Path(self.get_ext_fullpath(ext.name)).resolve().parent
        configure = ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                     "-DPIMUNITSTRANSFORM_PYTHON=ON", "-DPIMUNITSTRANSFORM_TESTS=OFF",
                     "-DPIMUNITSTRANSFORM_TOOLS=OFF", f"-DPIMUNITSTRANSFORM_PYTHON_EXECUTABLE={sys.executable}"]
        if os.name != "nt":
            configure += ["-G", "Unix Makefiles"]
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--config", "Release", "--target", "_pimunits",
                        "--parallel", os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "2")], check=True)
        package_dir = build / "python" / "package-dir.txt"
        if not package_dir.exists():
            sys.exit(f"CMake did not build the module pimunits for {sys.executable}: is pybind11 importable there?")
        shutil.copytree(package_dir.read_text(encoding="utf-8"), package, dirs_exist_ok=True)


setup(
    version=project_version(),
    packages=["pimunits"],
    package_dir={"pimunits": "python/pimunits"},
    package_data={"pimunits": ["py.typed", "_pimunits.pyi"]},
    ext_modules=[Extension("pimunits._pimunits", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
