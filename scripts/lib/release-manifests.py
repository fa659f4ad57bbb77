#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
"""Writes the package managers' manifests of a release folder:

    scripts/lib/release-manifests.py DIST URL

DIST holds veltano-VERSION-win64.exe and veltano-VERSION-win64.zip; URL is the address they
will be published under, ending in "/". Written: DIST/winget/ (the multi-file manifest of
winget, ManifestVersion 1.12.0: version, defaultLocale ja-JP, the en-US locale, installer) and
DIST/scoop/veltano.json. Every address is URL plus the file's name, every hash the file's own
SHA-256. The name, version, descriptions and copyright come from resources/VersionInfo.cmake
and the AppStream metainfo, the release notes from the newest entry of the Debian changelog.
"""
import hashlib
import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MANIFEST_VERSION = "1.12.0"
SCHEMA = "https://aka.ms/winget-manifest.%s.1.12.0.schema.json"
LICENSE = "MIT"
# The installer's exit codes (NSIS.template.in): a file of Veltano in use (EXIT_IN_USE), another
# of its installers or uninstallers running (EXIT_BUSY), the drive full (EXIT_DISK_FULL).
EXIT_IN_USE = 3
EXIT_BUSY = 4
EXIT_DISK_FULL = 5


def version_info():
    """The set(NAME "value") lines of resources/VersionInfo.cmake, ${NAME} expanded."""
    values = {}
    with open(os.path.join(ROOT, "resources", "VersionInfo.cmake"), encoding="utf-8") as file:
        for line in file:
            match = re.match(r'\s*set\((\w+)\s+(?:"([^"]*)"|(\S+))\)', line)
            if match:
                value = match.group(2) if match.group(2) is not None else match.group(3)
                values[match.group(1)] = re.sub(r"\$\{(\w+)\}", lambda m: values[m.group(1)], value)
    return values


def metainfo():
    """The English summary and the English and Japanese descriptions of the metainfo."""
    tree = ElementTree.parse(os.path.join(ROOT, "packaging", "linux", "veltano.metainfo.xml.in"))
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    summary = next(e.text for e in tree.getroot().findall("summary") if lang not in e.attrib)
    paragraphs = tree.getroot().find("description").findall("p")
    text = {}
    for paragraph in paragraphs:
        text.setdefault(paragraph.get(lang, "en"), " ".join(paragraph.text.split()))
    return summary, text["en"], text["ja"]


def newest_change():
    """The newest entry of packaging/linux/changelog: its items as "- " lines, and its date."""
    with open(os.path.join(ROOT, "packaging", "linux", "changelog"), encoding="utf-8") as file:
        lines = file.read().split("\n")
    items = []
    date = None
    for line in lines[1:]:
        if line.startswith(" -- "):
            date = re.search(r"(\d{1,2}) (\w{3}) (\d{4})", line)
            break
        if line.startswith("  * "):
            items.append(line[4:].strip())
        elif line.startswith("    ") and items:
            items[-1] += " " + line.strip()
    if not items or not date:
        sys.exit("release-manifests: the changelog's newest entry has no items or no date")
    months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
    day = "%s-%02d-%02d" % (date.group(3), months.index(date.group(2)) + 1, int(date.group(1)))
    return "\n".join("- " + item for item in items), day


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest().upper()


# YAML as winget's manifests are written: block mappings and sequences, plain scalars where
# they cannot be read as anything but a string, others in double quotes (a JSON string is a
# YAML double-quoted scalar), and text of several lines as a literal block.
PLAIN = re.compile(r"[A-Za-z][A-Za-z0-9._-]*")
NOT_PLAIN = {"y", "n", "yes", "no", "on", "off", "true", "false", "null"}


def scalar(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    if PLAIN.fullmatch(value) and value.lower() not in NOT_PLAIN:
        return value
    return json.dumps(value, ensure_ascii=False)


def yaml(value, indent=""):
    lines = []
    for key, item in value.items():
        if isinstance(item, dict):
            lines.append("%s%s:" % (indent, key))
            lines += yaml(item, indent + "  ")
        elif isinstance(item, list):
            lines.append("%s%s:" % (indent, key))
            for element in item:
                if isinstance(element, dict):
                    inner = yaml(element, indent + "  ")
                    lines.append(indent + "- " + inner[0][len(indent) + 2:])
                    lines += inner[1:]
                else:
                    lines.append("%s- %s" % (indent, scalar(element)))
        elif isinstance(item, str) and "\n" in item:
            lines.append("%s%s: |-" % (indent, key))
            lines += [indent + "  " + line for line in item.split("\n")]
        else:
            lines.append("%s%s: %s" % (indent, key, scalar(item)))
    return lines


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        file.write(text)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: release-manifests.py DIST URL")
    dist, url = sys.argv[1], sys.argv[2]
    if not re.fullmatch(r"[Hh][Tt][Tt][Pp][Ss]?://.+/", url):
        sys.exit("release-manifests: %s is no http(s) address ending in /" % url)
    info = version_info()
    title, version, exe = info["VELTANO_TITLE"], info["VELTANO_VERSION"], info["VELTANO_EXE_NAME"]
    installer = "%s-%s-win64.exe" % (exe, version)
    portable = "%s-%s-win64.zip" % (exe, version)
    for name in (installer, portable):
        if not os.path.isfile(os.path.join(dist, name)):
            sys.exit("release-manifests: %s is not in %s" % (name, dist))
    summary, description_en, description_ja = metainfo()
    notes, release_date = newest_change()
    identifier = "%s.%s" % (title, title)
    head = {"PackageIdentifier": identifier, "PackageVersion": version}
    tail = {"ManifestType": None, "ManifestVersion": MANIFEST_VERSION}

    def manifest(kind, body):
        fields = dict(head, **body, **tail)
        fields["ManifestType"] = kind
        return "# yaml-language-server: $schema=%s\n\n%s\n" % (
            SCHEMA % kind.lower(), "\n".join(yaml(fields)))

    def nullsoft(scope, switch):
        # For the machine the installer runs itself again with administrator rights, which
        # Windows asks for; for the user it needs none.
        elevation = {"ElevationRequirement": "elevatesSelf"} if scope == "machine" else {}
        return dict({
            "Architecture": "x64",
            "InstallerType": "nullsoft",
            "Scope": scope,
            "InstallerUrl": url + installer,
            "InstallerSha256": sha256(os.path.join(dist, installer)),
            "InstallerSwitches": {
                "Silent": "/S " + switch,
                "SilentWithProgress": "/S " + switch,
                "Interactive": switch,
            },
            "UpgradeBehavior": "install",
            # The entry under Uninstall that the installer writes, in HKLM or HKCU.
            "ProductCode": title,
        }, **elevation)

    installers = {
        "InstallerLocale": "ja-JP",
        "Platform": ["Windows.Desktop"],
        # Windows 10 1809, the oldest Windows that Qt 6.8 supports.
        "MinimumOSVersion": "10.0.17763.0",
        "InstallModes": ["interactive", "silent", "silentWithProgress"],
        "ExpectedReturnCodes": [
            {"InstallerReturnCode": EXIT_IN_USE, "ReturnResponse": "packageInUse"},
            {"InstallerReturnCode": EXIT_BUSY, "ReturnResponse": "installInProgress"},
            {"InstallerReturnCode": EXIT_DISK_FULL, "ReturnResponse": "diskFull"}],
        "ReleaseDate": release_date,
        "Installers": [
            nullsoft("machine", "/AllUsers"),
            nullsoft("user", "/CurrentUser"),
            {
                "Architecture": "x64",
                "InstallerType": "zip",
                "NestedInstallerType": "portable",
                "NestedInstallerFiles": [
                    {"RelativeFilePath": exe + ".exe", "PortableCommandAlias": exe}],
                "InstallerUrl": url + portable,
                "InstallerSha256": sha256(os.path.join(dist, portable)),
                # The program loads Qt's DLLs from its own folder: winget puts the folder on
                # PATH instead of linking the program from a folder of links.
                "ArchiveBinariesDependOnPath": True,
                "UpgradeBehavior": "uninstallPrevious",
            },
        ],
    }

    def locale(locale_name, short, description):
        return {
            "PackageLocale": locale_name,
            "Publisher": title,
            "PackageName": title,
            "License": LICENSE,
            "Copyright": info["VELTANO_LEGAL_COPYRIGHT"],
            "ShortDescription": short,
            "Description": description,
            "Moniker": exe,
            "Tags": ["calculator"],
            "ReleaseNotes": notes,
        }

    winget = os.path.join(dist, "winget")
    os.makedirs(winget, exist_ok=True)
    write(os.path.join(winget, identifier + ".yaml"),
          manifest("version", {"DefaultLocale": "ja-JP"}))
    write(os.path.join(winget, identifier + ".locale.ja-JP.yaml"),
          manifest("defaultLocale",
                   locale("ja-JP", info["VELTANO_FILE_DESCRIPTION"], description_ja)))
    write(os.path.join(winget, identifier + ".locale.en-US.yaml"),
          manifest("locale", locale("en-US", summary, description_en)))
    write(os.path.join(winget, identifier + ".installer.yaml"), manifest("installer", installers))

    scoop = os.path.join(dist, "scoop")
    os.makedirs(scoop, exist_ok=True)
    write(os.path.join(scoop, exe + ".json"), json.dumps({
        "version": version,
        "description": summary,
        "license": LICENSE,
        "url": url + portable,
        "hash": sha256(os.path.join(dist, portable)).lower(),
        "bin": exe + ".exe",
        "shortcuts": [[exe + ".exe", title]],
    }, ensure_ascii=False, indent=4) + "\n")


if __name__ == "__main__":
    main()
