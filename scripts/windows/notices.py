#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt for the Windows installer: what the installed program
bundles besides its own code, under which license, with the license texts, taken from
the sources the toolchain was built from (Qt's qt_attribution.json files) and from
Debian's copyright files of the MinGW runtime.

Usage: notices.py OUT QT_SOURCE QRENCODE_SOURCE"""

import json
import pathlib
import re
import sys

# Qt's bundled libraries that the Windows build compiles in (the others serve platforms
# or modules it leaves out).
QT_BUNDLED = ["zlib", "pcre2", "double-conversion", "harfbuzz-ng", "freetype", "libpng", "md4c",
              "tinycbor", "easing", "sha1", "sha3", "blake2", "md4", "md5", "rfc6234", "icc", "pixman"]

RULE = "\n" + "=" * 78 + "\n"


def read(path):
    return pathlib.Path(path).read_text(encoding="utf-8", errors="replace").strip()


def debian_paragraph(copyright_file, start_pattern):
    """The text from the line matching start_pattern to the next blank-line paragraph of
    a different file group."""
    text = read(copyright_file)
    m = re.search(start_pattern, text, re.M)
    if not m:
        raise SystemExit(f"{start_pattern!r} not found in {copyright_file}")
    rest = text[m.start():]
    end = re.search(r"\n\n(Files|License): ", rest[1:])
    return rest if end is None else rest[: end.start() + 1]


def qt_attributions(qt_source):
    parts = []
    for name in QT_BUNDLED:
        folder = pathlib.Path(qt_source, "src/3rdparty", name)
        for attribution in sorted(folder.glob("qt_attribution.json")):
            data = json.loads(attribution.read_text(encoding="utf-8"), strict=False)
            for entry in data if isinstance(data, list) else [data]:
                license_files = entry.get("LicenseFile", "")
                texts = [read(folder / f.strip()) for f in license_files.split(",") if f.strip()
                         and (folder / f.strip()).is_file()]
                parts.append(f"{entry.get('Name', name)} {entry.get('Version', '')}".strip() + "\n"
                             f"License: {entry.get('License', '?')}\n"
                             f"Copyright: {entry.get('Copyright', '?').strip()}\n\n" + "\n\n".join(texts))
    return parts


def main():
    out, qt_source, qrencode_source = sys.argv[1:4]
    gcc_copyright = "/usr/share/doc/gcc-mingw-w64-base/copyright"
    mingw_copyright = "/usr/share/doc/mingw-w64-common/copyright"
    sections = [
        "PDV - lumivend: third-party software in this installation\n\n"
        "The program itself is licensed under the GNU GPL version 3 or later (LICENSE.txt).\n"
        "It is installed with these libraries, each under its own license:\n\n"
        "- Qt 6.4.2 (Qt6Core, Qt6Gui, Qt6Widgets, Qt6Concurrent DLLs and the platforms and\n"
        "  styles plugins): GNU LGPL version 3. Built unmodified from Debian's qt6-base\n"
        "  source package; the DLLs may be replaced with other builds of the same version.\n"
        "  The libraries Qt carries inside it are listed further below.\n"
        "- libqrencode 4.1.1 (libqrencode.dll): GNU LGPL version 2.1 or later.\n"
        "- SQLite 3.40.1 (built into the programs): public domain.\n"
        "- The GCC runtime (libstdc++-6.dll, libgcc_s_seh-1.dll): GNU GPL version 3 with the\n"
        "  GCC Runtime Library Exception 3.1.\n"
        "- winpthreads of the MinGW-w64 project (libwinpthread-1.dll): MIT (expat) license\n"
        "  and BSD-3-Clause.\n"
        "- Qt's Portuguese translations (translations\\qtbase_pt_BR.qm): as Qt.\n\n"
        "The complete source of each is in Debian's source packages qt6-base, qrencode,\n"
        "sqlite3, gcc-mingw-w64 and mingw-w64.",
        "GNU LESSER GENERAL PUBLIC LICENSE version 3 (Qt)\n\n" + read("/usr/share/common-licenses/LGPL-3"),
        "GNU LESSER GENERAL PUBLIC LICENSE version 2.1 (libqrencode)\n\n" + read(pathlib.Path(qrencode_source, "COPYING")),
        "GCC runtime\n\n" + debian_paragraph(gcc_copyright, r"^GCC RUNTIME LIBRARY EXCEPTION")
        + "\n\nThe GNU GPL version 3 is in LICENSE.txt.",
        "winpthreads\n\n" + debian_paragraph(mingw_copyright, r"^Files: mingw-w64-libraries/winpthreads/\*")
        + "\n\n" + debian_paragraph(mingw_copyright, r"^Files: mingw-w64-libraries/winpthreads/include/pthread\.h")
        + "\n\n" + debian_paragraph(mingw_copyright, r"^License: expat\n(?= )"),
    ] + qt_attributions(qt_source)
    pathlib.Path(out).write_text(RULE.join(sections) + "\n", encoding="utf-8", newline="\r\n")


if __name__ == "__main__":
    main()
