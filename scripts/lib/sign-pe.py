#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
"""Finishes a Windows program of the release (veltano.exe, the uninstaller, the installer) in
place, and signs it when a certificate is given:

    scripts/lib/sign-pe.py FILE

Every file first gets the form that signing leaves it in: its length padded with zeros to a
multiple of 8 bytes (Authenticode's certificate table starts on such a boundary) and its PE
header's CheckSum field set. osslsigncode pads and sets the checksum when it signs and sets it
again when it removes a signature, so `osslsigncode remove-signature` gives back exactly the
finished file. veltano.exe comes from strip in that form already, so it stays byte for byte
what an unsigned build ships; the uninstaller that an unsigned installer writes at install time
ends unpadded with a CheckSum of 0, and comes back as this script finishes it.

With VELTANO_SIGN_CERT and VELTANO_SIGN_KEY (PEM files) the file is then signed with
osslsigncode: SHA-256, "Veltano" as the program's name (-n), VELTANO_RELEASE_URL as its address
(-i) where it is set, SOURCE_DATE_EPOCH as the signing time where it is set, so that two builds
of one commit sign alike; no time stamp, which would not (scripts/lib/release.sh has the
published installer stamped). Without them the file stays unsigned.
"""
import array
import os
import struct
import subprocess
import sys

PROGRAM_NAME = "Veltano"


def checksum_offset(data):
    """Where the optional header's CheckSum field is: 64 bytes into it, in PE32 and PE32+."""
    if data[:2] != b"MZ":
        raise ValueError("not a PE file (no MZ header)")
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file (no PE signature)")
    return pe + 4 + 20 + 64


def security_directory(data):
    """The certificate table's entry (file offset, size) of the data directories."""
    pe = checksum_offset(data) - 88
    magic = struct.unpack_from("<H", data, pe + 24)[0]
    directories = pe + 24 + (96 if magic == 0x10B else 112)
    return struct.unpack_from("<II", data, directories + 4 * 8)


def pe_checksum(data, field):
    """The PE image checksum: the 16-bit one's-complement-style sum of the file with the
    CheckSum field taken as 0, carries folded in, plus the file's length."""
    padded = data + (b"\0" if len(data) % 2 else b"")
    words = array.array("H")
    words.frombytes(padded)
    if sys.byteorder != "little":
        words.byteswap()
    # End-around carries may be added at the end: the sum is the same.
    total = sum(words) - words[field // 2] - words[field // 2 + 1]
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def normalise(data):
    """The file as signing leaves it, less the signature."""
    if security_directory(data) != (0, 0):
        raise ValueError("the file is signed already")
    data = bytearray(data + b"\0" * (-len(data) % 8))
    field = checksum_offset(data)
    struct.pack_into("<I", data, field, pe_checksum(bytes(data), field))
    return bytes(data)


def sign(path):
    cert = os.environ.get("VELTANO_SIGN_CERT", "")
    key = os.environ.get("VELTANO_SIGN_KEY", "")
    if not cert and not key:
        return
    if not cert or not key:
        sys.exit("sign-pe: VELTANO_SIGN_CERT and VELTANO_SIGN_KEY go together; one is not set")
    command = ["osslsigncode", "sign", "-certs", cert, "-key", key, "-h", "sha256",
               "-n", PROGRAM_NAME]
    if os.environ.get("VELTANO_RELEASE_URL"):
        command += ["-i", os.environ["VELTANO_RELEASE_URL"]]
    if os.environ.get("SOURCE_DATE_EPOCH"):
        command += ["-time", os.environ["SOURCE_DATE_EPOCH"]]
    signed = path + ".signed"
    if os.path.exists(signed):
        os.remove(signed)
    result = subprocess.run(command + ["-in", path, "-out", signed],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        sys.exit("sign-pe: osslsigncode could not sign %s:\n%s" % (path, result.stdout))
    os.replace(signed, path)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: sign-pe.py FILE")
    path = sys.argv[1]
    with open(path, "rb") as file:
        data = file.read()
    try:
        finished = normalise(data)
    except ValueError as error:
        sys.exit("sign-pe: %s: %s" % (path, error))
    if finished != data:
        mode = os.stat(path).st_mode
        with open(path + ".new", "wb") as file:
            file.write(finished)
        os.chmod(path + ".new", mode)
        os.replace(path + ".new", path)
    sign(path)


if __name__ == "__main__":
    main()
