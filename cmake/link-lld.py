#!/usr/bin/env python3
"""Links a program or library with LLVM's linker in place of the GNU one.

CMake puts this before every link command of the 64-bit build:

    link-lld.py <compiler driver> <its link arguments...>

The compiler driver is asked for the link line it would run (-###: the start
files, the runtime libraries and their order are its own), and that line
goes to ld.lld, which links these programs about four times faster than the
GNU linker. This cross compiler always runs its configured GNU linker, so
-fuse-ld=lld alone does not reach ld.lld. A command that is not a compiler
driver's runs as it is.
"""
import os
import shlex
import subprocess
import sys


def main(argv):
    if not argv:
        sys.exit("link-lld.py: no command")
    driver = os.path.basename(argv[0])
    if not any(name in driver for name in ("gcc", "g++")):
        os.execvp(argv[0], argv)

    dry = subprocess.run(argv + ["-###"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if dry.returncode != 0:
        sys.stderr.write(dry.stderr)
        return dry.returncode
    line = None
    for text in dry.stderr.splitlines():
        if text.startswith(" ") and "collect2" in text:
            words = shlex.split(text)
            if words and os.path.basename(words[0]).startswith("collect2"):
                line = words
                break
    if line is None:
        sys.stderr.write(dry.stderr)
        sys.exit("link-lld.py: the compiler driver named no link step")

    # The link-time optimisation plugin's options are the GNU linker's own;
    # nothing here is built for link-time optimisation.
    args = []
    words = iter(line[1:])
    for word in words:
        if word == "-plugin":
            next(words, None)
        elif not word.startswith("-plugin-opt="):
            args.append(word)
    try:
        os.execvp("ld.lld", ["ld.lld"] + args)
    except FileNotFoundError:
        sys.exit("link-lld.py: ld.lld was not found; scripts/install-deps.sh installs it (Debian package lld)")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
