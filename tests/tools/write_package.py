#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Write Verlo download packages from a JSON description, independently of the C++ reader.

Usage:
  write_package.py IN.json OUT.bin          write the package described by IN.json
  write_package.py --reference OUT.bin [OUT.json]
                                            write the reference package (115,475 bytes),
                                            print the offset of every record, and optionally
                                            save its JSON description
  write_package.py --expected IN.json       print every field as a package reader sees it

Texts are JSON strings whose characters are written as latin-1 bytes, so "\\u0000" inside a
text writes a zero byte. Missing fields default to 0 or the empty text, except Magic
("Qomba@y"), Version (3), ItemCount (number of items) and PackedFileCount (number of packed
files). Numbers may be given signed or unsigned; they are stored modulo 2**32.
"""
import base64
import json
import struct
import sys

# Field name and kind, in the order they are stored. Kinds: text, u32, i32 (signed u32), flag.
HEADER_FIELDS = [
    ("Magic", "text"), ("Version", "u32"), ("Title", "text"), ("Revision", "text"),
    ("PackagePassword", "text"), ("DestinationKind", "u32"), ("DestinationFolder", "text"),
    ("ExitWhenDone", "flag"), ("AutoStart", "flag"), ("OverwriteWithoutAsking", "flag"),
    ("OpenWithoutAsking", "flag"), ("ListMode", "u32"), ("SkinIniName", "text"),
    ("PackedFileCount", "i32"), ("ItemCount", "i32"),
]
ITEM_FIELDS = [
    ("Id", "i32"), ("Index", "u32"), ("Url", "text"), ("Size", "u32"),
    ("ShowFileNameOnly", "flag"), ("SpareNumber", "u32"), ("Folder", "text"),
    ("Protocol", "u32"), ("User", "text"), ("Password", "text"), ("TransferType", "text"),
    ("Threaded", "flag"), ("AfterDownload", "u32"), ("Comment", "text"),
]
TOP_KEYS = {name for name, _ in HEADER_FIELDS} | {"items", "packed_files"}
FILE_KEYS = {"name", "data_base64"}


class PackageError(Exception):
    pass


def check_keys(obj, allowed, where):
    if not isinstance(obj, dict):
        raise PackageError(f"{where}: expected a JSON object")
    unknown = sorted(set(obj) - allowed)
    if unknown:
        raise PackageError(f"{where}: unknown field(s) {', '.join(unknown)}")


def default_value(kind):
    return "" if kind == "text" else 0


def encode(value, kind, where):
    """Return the stored bytes of one field."""
    if kind == "text":
        if not isinstance(value, str):
            raise PackageError(f"{where}: expected a string")
        try:
            data = value.encode("latin-1")
        except UnicodeEncodeError:
            raise PackageError(f"{where}: characters above U+00FF cannot be stored") from None
        return struct.pack("<I", len(data)) + data
    if not isinstance(value, int):
        raise PackageError(f"{where}: expected an integer")
    if kind == "flag":
        if not 0 <= value <= 255:
            raise PackageError(f"{where}: flag byte must be 0..255, got {value}")
        return bytes([value])
    if not -2**31 <= value < 2**32:
        raise PackageError(f"{where}: {value} does not fit in 32 bits")
    return struct.pack("<I", value & 0xFFFFFFFF)


def reader_view(value, kind):
    """Return a field as a reader shows it (see the --expected line format)."""
    if kind == "text":
        data = value.encode("latin-1").split(b"\0", 1)[0]
        return "".join(chr(b) if 0x20 <= b <= 0x7E and b != 0x5C else
                       "\\\\" if b == 0x5C else f"\\x{b:02x}" for b in data)
    if kind == "flag":
        return "1" if value else "0"
    unsigned = value & 0xFFFFFFFF
    if kind == "i32" and unsigned >= 2**31:
        return str(unsigned - 2**32)
    return str(unsigned)


def normalise(desc):
    """Check the description and fill in defaults; return (header, items, files)."""
    check_keys(desc, TOP_KEYS, "package")
    items = desc.get("items", [])
    files = desc.get("packed_files", [])
    if not isinstance(items, list) or not isinstance(files, list):
        raise PackageError("package: items and packed_files must be JSON lists")
    header = {name: desc.get(name, default_value(kind)) for name, kind in HEADER_FIELDS}
    header["Magic"] = desc.get("Magic", "Qomba@y")
    header["Version"] = desc.get("Version", 3)
    header["ItemCount"] = desc.get("ItemCount", len(items))
    header["PackedFileCount"] = desc.get("PackedFileCount", len(files))
    for name, kind in HEADER_FIELDS:
        encode(header[name], kind, name)  # type and range check
    full_items = []
    for number, item in enumerate(items, 1):
        check_keys(item, {name for name, _ in ITEM_FIELDS}, f"Item{number}")
        full_items.append({name: item.get(name, default_value(kind)) for name, kind in ITEM_FIELDS})
        for name, kind in ITEM_FIELDS:
            encode(full_items[-1][name], kind, f"Item{number}.{name}")
    full_files = []
    for number, packed in enumerate(files, 1):
        where = f"File{number}"
        check_keys(packed, FILE_KEYS, where)
        if not isinstance(packed.get("name"), str) or not isinstance(packed.get("data_base64", ""), str):
            raise PackageError(f"{where}: needs a string name and a string data_base64")
        encode(packed["name"], "text", f"{where}.name")
        try:
            data = base64.b64decode(packed.get("data_base64", ""), validate=True)
        except ValueError as err:
            raise PackageError(f"{where}: bad data_base64 ({err})") from None
        full_files.append((packed["name"], data))
    return header, full_items, full_files


def build_package(desc, log=None):
    """Return the package bytes; log(offset, label, sizes) is called before each record."""
    header, items, files = normalise(desc)
    out = bytearray()

    def record(label, parts):
        if log:
            log(len(out), label, [len(p) for p in parts])
        for part in parts:
            out.extend(part)

    for name, kind in HEADER_FIELDS:
        record(name, [encode(header[name], kind, name)])
    for number, item in enumerate(items, 1):
        data = b"".join(encode(item[name], kind, f"Item{number}.{name}") for name, kind in ITEM_FIELDS)
        record(f"Item{number} (Id {item['Id']}, Index {item['Index']})", [data])
    for number, (name, data) in enumerate(files, 1):
        head = encode(name, "text", f"File{number}.name") + struct.pack("<I", len(data))
        record(f"File{number} {name!r}", [head, data])
    if log:
        log(len(out), "end of package", [])
    return bytes(out)


def expected_lines(desc):
    """Return the 'Name: value' lines a reader of the package would report."""
    header, items, files = normalise(desc)
    item_count = int(reader_view(header["ItemCount"], "i32"))
    file_count = int(reader_view(header["PackedFileCount"], "i32"))
    if max(item_count, 0) != len(items) or file_count != len(files):
        print("warning: ItemCount/PackedFileCount differ from the lists; a reader will not "
              "see the records below as listed", file=sys.stderr)
    lines = [f"{name}: {reader_view(header[name], kind)}" for name, kind in HEADER_FIELDS]
    for number, item in enumerate(items, 1):
        lines += [f"Item{number}.{name}: {reader_view(item[name], kind)}" for name, kind in ITEM_FIELDS]
    for number, (name, data) in enumerate(files, 1):
        lines += [f"File{number}.Name: {reader_view(name, 'text')}", f"File{number}.Length: {len(data)}"]
    return lines


def filler(length, head=b"", tail=b""):
    """Deterministic bytes of exactly `length`, starting with head and ending with tail."""
    body = bytes(i % 251 for i in range(length - len(head) - len(tail)))
    return head + body + tail


def reference_description():
    """The reference package: every length matches the worked layout of the format."""
    ini_name = "verlo_skin_01.ini"
    ini_head = b"[SCREEN]\r\nMain=main.JPG\r\nMask=Mask.bmp\r\nOver=Over.JPG\r\n" \
               b"Down=Down.JPG\r\nDisable=Disable.JPG\r\n"
    skin_ini = ini_head + b";" + b"-" * (1274 - len(ini_head) - 3) + b"\r\n"
    jpeg = lambda n: filler(n, b"\xff\xd8\xff\xe0", b"\xff\xd9")
    packed = [(ini_name, skin_ini), ("main.JPG", jpeg(23377)), ("Disable.JPG", jpeg(21164)),
              ("Down.JPG", jpeg(23453)), ("Over.JPG", jpeg(24642)),
              ("Mask.bmp", filler(21062, b"BM" + struct.pack("<I", 21062)))]
    url = "http://downloads.example.com/verlo/release/setup01"
    common = dict(Size=0, ShowFileNameOnly=1, Folder="", Protocol=0, User="", Password="",
                  TransferType="I", Threaded=1, AfterDownload=0, Comment="")
    items = [dict(common, Id=2, Index=0, Url=url + ".Ini", SpareNumber=2),
             dict(common, Id=3, Index=1, Url=url + ".msi", SpareNumber=0),
             dict(common, Id=1, Index=2, Url=url + ".Exe", SpareNumber=2, AfterDownload=2)]
    assert all(len(item["Url"]) == 54 for item in items) and len(ini_name) == 17
    assert len(skin_ini) == 1274
    return {
        "Magic": "Qomba@y", "Version": 3, "Title": "Sample ", "Revision": "1",
        "PackagePassword": "", "DestinationKind": 2, "DestinationFolder": "",
        "ExitWhenDone": 0, "AutoStart": 1, "OverwriteWithoutAsking": 1, "OpenWithoutAsking": 1,
        "ListMode": 2, "SkinIniName": ini_name, "PackedFileCount": 6, "ItemCount": 3,
        "items": items,
        "packed_files": [{"name": n, "data_base64": base64.b64encode(d).decode("ascii")}
                         for n, d in packed],
    }


def print_offset(offset, label, sizes):
    size = " + ".join(f"{s:,}" for s in sizes)
    print(f"{offset:>9,}  {size:<14}  {label}")


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as err:
        raise PackageError(f"cannot read {path}: {err}") from None


def write_file(path, data):
    try:
        with open(path, "wb") as f:
            f.write(data)
    except OSError as err:
        raise PackageError(f"cannot write {path}: {err}") from None


def main(args):
    if len(args) in (2, 3) and args[0] == "--reference":
        desc = reference_description()
        print(f"{'offset':>9}  {'bytes':<14}  record")
        data = build_package(desc, print_offset)
        assert len(data) == 115475, len(data)
        write_file(args[1], data)
        if len(args) == 3:
            write_file(args[2], json.dumps(desc, indent=1).encode("utf-8"))
    elif len(args) == 2 and args[0] == "--expected":
        print("\n".join(expected_lines(load_json(args[1]))))
    elif len(args) == 2 and not args[0].startswith("--"):
        write_file(args[1], build_package(load_json(args[0])))
    else:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except PackageError as err:
        print(f"error: {err}", file=sys.stderr)
        sys.exit(1)
