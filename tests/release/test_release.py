#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
"""The release's own steps on a small release folder made here, without a release build:
the winget manifests (against the required fields and value formats of winget's 1.12.0
schemas) and the Scoop manifest that scripts/lib/release.sh writes, the SHA256SUMS that
lists them, and scripts/lib/sign-pe.py's finishing and signing of Windows programs.

    test_release.py SOURCE_TREE
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from small_pe import small_pe  # noqa: E402

ROOT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
URL = "https://downloads.example.org/veltano/1.1.2/"
VERSION = "1.1.2"
INSTALLER = "veltano-1.1.2-win64.exe"
PORTABLE = "veltano-1.1.2-win64.zip"

# The value formats of winget's schemas (schemas/JSON/manifests/v1.12.0/), as they are written
# there.
PATTERNS = {
    "PackageIdentifier": r'^[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}(\.[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}){1,7}$',
    "PackageVersion": r'^[^\\/:\*\?"<>\|\x01-\x1f]+$',
    "Locale": r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$",
    "ManifestVersion": r"^(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])(\.(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])){2}$",
    "Url": r"^([Hh][Tt][Tt][Pp][Ss]?)://.+$",
    "Sha256": r"^[A-Fa-f0-9]{64}$",
    "MinimumOSVersion": r"^(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])(\.(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])){0,3}$",
}
# Each manifest's required fields and its ManifestType.
REQUIRED = {
    "Veltano.Veltano.yaml": ("version", [
        "PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType",
        "ManifestVersion"]),
    "Veltano.Veltano.locale.ja-JP.yaml": ("defaultLocale", [
        "PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
        "License", "ShortDescription", "ManifestType", "ManifestVersion"]),
    "Veltano.Veltano.locale.en-US.yaml": ("locale", [
        "PackageIdentifier", "PackageVersion", "PackageLocale", "ManifestType",
        "ManifestVersion"]),
    "Veltano.Veltano.installer.yaml": ("installer", [
        "PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"]),
}
INSTALLER_REQUIRED = ["Architecture", "InstallerUrl", "InstallerSha256"]
# Lengths the schemas set for the locale fields: (min, max).
LENGTHS = {"Publisher": (2, 256), "PackageName": (2, 256), "License": (3, 512),
           "ShortDescription": (3, 256), "Description": (3, 10000), "Copyright": (3, 512),
           "ReleaseNotes": (1, 10000), "Moniker": (1, 40)}
ENUMS = {
    "Architecture": {"x86", "x64", "arm", "arm64", "neutral"},
    "InstallerType": {"msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn",
                      "pwa", "portable", "font"},
    "NestedInstallerType": {"msix", "msi", "appx", "exe", "inno", "nullsoft", "wix", "burn",
                            "portable", "font"},
    "Scope": {"user", "machine"},
    "ElevationRequirement": {"elevationRequired", "elevationProhibited", "elevatesSelf"},
    "UpgradeBehavior": {"install", "uninstallPrevious", "deny"},
    "InstallModes": {"interactive", "silent", "silentWithProgress"},
    "Platform": {"Windows.Desktop", "Windows.Universal"},
}


class YamlError(Exception):
    pass


def parse_yaml(text):
    """The YAML of the manifests, read strictly: block mappings and sequences, plain scalars
    (a whole number, true or false, else text), JSON-style double-quoted scalars and literal
    blocks ("|-"); anything else is an error, not a guess."""
    lines = [line for line in text.split("\n")
             if line.strip() and not line.lstrip().startswith("#")]
    position = [0]

    def indent_of(line):
        return len(line) - len(line.lstrip(" "))

    def scalar(raw):
        if raw.startswith('"'):
            try:
                return json.loads(raw)
            except ValueError as error:
                raise YamlError("bad quoted scalar %r: %s" % (raw, error))
        if re.fullmatch(r"-?[0-9]+", raw):
            return int(raw)
        if raw in ("true", "false"):
            return raw == "true"
        if not re.fullmatch(r"[A-Za-z][A-Za-z0-9._-]*", raw):
            raise YamlError("plain scalar %r may not read as text" % raw)
        return raw

    def block(indent):
        line = lines[position[0]]
        if line[indent:].startswith("- "):
            return sequence(indent)
        return mapping(indent)

    def value_after(rest, indent):
        if rest == "":
            # A mapping below, further in; a sequence below, further in or at the key's own
            # indentation.
            position[0] += 1
            if position[0] < len(lines):
                line = lines[position[0]]
                inner = indent_of(line)
                if inner > indent or (inner == indent and line[inner:].startswith("- ")):
                    return block(inner)
            raise YamlError("empty value")
        if rest == "|-":
            position[0] += 1
            body = []
            while position[0] < len(lines) and indent_of(lines[position[0]]) > indent:
                body.append(lines[position[0]][indent + 2:])
                position[0] += 1
            return "\n".join(body)
        position[0] += 1
        return scalar(rest)

    def mapping(indent, first=None):
        result = {}
        while position[0] < len(lines):
            line = lines[position[0]]
            if first is not None:
                line, first = first, None
            elif indent_of(line) < indent:
                break
            elif indent_of(line) > indent:
                raise YamlError("unexpected indentation: %r" % line)
            match = re.fullmatch(r" *([A-Za-z][A-Za-z0-9]*):(?: (.*))?", line)
            if not match:
                raise YamlError("not a mapping entry: %r" % line)
            key = match.group(1)
            if key in result:
                raise YamlError("%s given twice" % key)
            result[key] = value_after(match.group(2) or "", indent)
        return result

    def sequence(indent):
        result = []
        while position[0] < len(lines):
            line = lines[position[0]]
            if indent_of(line) < indent or not line[indent:].startswith("- "):
                break
            rest = line[indent + 2:]
            if re.fullmatch(r"[A-Za-z][A-Za-z0-9]*:(?: .*)?", rest):
                result.append(mapping(indent + 2, first=" " * (indent + 2) + rest))
            else:
                position[0] += 1
                result.append(scalar(rest))
        return result

    result = mapping(0)
    if position[0] != len(lines):
        raise YamlError("left unread: %r" % lines[position[0]])
    return result


def sha256(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def bash(script, env=None):
    """Runs SCRIPT with scripts/lib/release.sh sourced, as scripts/dev.sh sources it."""
    prelude = ('set -euo pipefail; root=%s; say() { echo "dev.sh: $*"; }; '
               '. "$root/scripts/lib/release.sh"; ' % shlex_quote(ROOT))
    return subprocess.run(["bash", "-c", prelude + script], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)


def shlex_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def environment(**values):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("VELTANO_") and k != "SOURCE_DATE_EPOCH"}
    env.update(values)
    return env


def release_folder(folder):
    """What release() copies into dist/ before it writes the manifests: stand-ins for the
    installer (a small program with data after it, as NSIS makes) and the portable zip."""
    with open(os.path.join(folder, INSTALLER), "wb") as file:
        file.write(small_pe(b"installer data " * 7))
    with zipfile.ZipFile(os.path.join(folder, PORTABLE), "w") as archive:
        archive.writestr("veltano.exe", small_pe())
        archive.writestr("Qt6Core.dll", b"a DLL beside the program")
    with open(os.path.join(folder, "veltano_1.1.2_amd64.deb"), "wb") as file:
        file.write(b"a Debian package")


class Manifests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="veltano-manifests.")
        cls.dist = os.path.join(cls.work, "dist")
        os.mkdir(cls.dist)
        release_folder(cls.dist)
        cls.run_output = bash('check_release_settings && release_manifests "$1" && '
                              'release_sums "$1"'.replace('"$1"', shlex_quote(cls.dist)),
                              environment(VELTANO_RELEASE_URL=URL))
        cls.manifests = {}
        for name in REQUIRED:
            path = os.path.join(cls.dist, "winget", name)
            if os.path.exists(path):
                with open(path, encoding="utf-8") as file:
                    cls.manifests[name] = parse_yaml(file.read())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def test_release_ran(self):
        self.assertEqual(self.run_output.returncode, 0, self.run_output.stdout)
        self.assertEqual(sorted(os.listdir(os.path.join(self.dist, "winget"))), sorted(REQUIRED))

    def test_required_fields_and_types(self):
        for name, (kind, required) in REQUIRED.items():
            with self.subTest(manifest=name):
                manifest = self.manifests[name]
                for field in required:
                    self.assertIn(field, manifest)
                self.assertEqual(manifest["ManifestType"], kind)
                self.assertEqual(manifest["ManifestVersion"], "1.12.0")
                self.assertEqual(manifest["PackageIdentifier"], "Veltano.Veltano")
                self.assertEqual(manifest["PackageVersion"], VERSION)
                for installer in manifest.get("Installers", []):
                    for field in INSTALLER_REQUIRED:
                        self.assertIn(field, installer)

    def test_value_formats(self):
        def check(field, value, pattern):
            self.assertIsInstance(value, str, field)
            self.assertRegex(value, pattern, field)

        for name, manifest in self.manifests.items():
            with self.subTest(manifest=name):
                check("PackageIdentifier", manifest["PackageIdentifier"],
                      PATTERNS["PackageIdentifier"])
                self.assertLessEqual(len(manifest["PackageIdentifier"]), 128)
                check("PackageVersion", manifest["PackageVersion"], PATTERNS["PackageVersion"])
                check("ManifestVersion", manifest["ManifestVersion"], PATTERNS["ManifestVersion"])
                for field in ("DefaultLocale", "PackageLocale", "InstallerLocale"):
                    if field in manifest:
                        check(field, manifest[field], PATTERNS["Locale"])
                        self.assertLessEqual(len(manifest[field]), 20)
                for field, (shortest, longest) in LENGTHS.items():
                    if field in manifest:
                        self.assertIsInstance(manifest[field], str, field)
                        self.assertTrue(shortest <= len(manifest[field]) <= longest, field)
                if name.endswith(".installer.yaml"):
                    self.assertIn("MinimumOSVersion", manifest)
                if "MinimumOSVersion" in manifest:
                    check("MinimumOSVersion", manifest["MinimumOSVersion"],
                          PATTERNS["MinimumOSVersion"])
                if "ReleaseDate" in manifest:
                    check("ReleaseDate", manifest["ReleaseDate"], r"^\d{4}-\d{2}-\d{2}$")
                for field in ("InstallModes", "Platform"):
                    for value in manifest.get(field, []):
                        self.assertIn(value, ENUMS[field], field)
                for code in manifest.get("ExpectedReturnCodes", []):
                    self.assertIsInstance(code["InstallerReturnCode"], int)
                    self.assertNotEqual(code["InstallerReturnCode"], 0)
                for installer in manifest.get("Installers", []):
                    check("InstallerUrl", installer["InstallerUrl"], PATTERNS["Url"])
                    self.assertLessEqual(len(installer["InstallerUrl"]), 2048)
                    check("InstallerSha256", installer["InstallerSha256"], PATTERNS["Sha256"])
                    for field in ("Architecture", "InstallerType", "NestedInstallerType",
                                  "Scope", "ElevationRequirement", "UpgradeBehavior"):
                        if field in installer:
                            self.assertIn(installer[field], ENUMS[field], field)
                    for switch in installer.get("InstallerSwitches", {}).values():
                        self.assertTrue(1 <= len(switch) <= 512)

    def test_addresses_and_hashes_are_the_files_own(self):
        installers = self.manifests["Veltano.Veltano.installer.yaml"]["Installers"]
        self.assertEqual(len(installers), 3)
        for installer in installers:
            with self.subTest(installer=installer.get("Scope", installer["InstallerType"])):
                self.assertTrue(installer["InstallerUrl"].startswith(URL))
                name = installer["InstallerUrl"][len(URL):]
                self.assertIn(name, (INSTALLER, PORTABLE))
                self.assertEqual(installer["InstallerSha256"].lower(),
                                 sha256(os.path.join(self.dist, name)))

    def test_installers_for_each_scope_and_the_zip(self):
        manifest = self.manifests["Veltano.Veltano.installer.yaml"]
        self.assertEqual(manifest["ExpectedReturnCodes"], [
            {"InstallerReturnCode": 3, "ReturnResponse": "packageInUse"},
            {"InstallerReturnCode": 4, "ReturnResponse": "installInProgress"},
            {"InstallerReturnCode": 5, "ReturnResponse": "diskFull"}])
        by_type = {}
        for installer in manifest["Installers"]:
            by_type.setdefault(installer["InstallerType"], []).append(installer)
        scopes = {i["Scope"]: i for i in by_type["nullsoft"]}
        self.assertEqual(sorted(scopes), ["machine", "user"])
        for scope, switch in (("machine", "/AllUsers"), ("user", "/CurrentUser")):
            switches = scopes[scope]["InstallerSwitches"]
            for mode in ("Silent", "SilentWithProgress"):
                self.assertEqual(sorted(switches[mode].split()), sorted(["/S", switch]), scope)
            self.assertEqual(scopes[scope]["InstallerUrl"], URL + INSTALLER)
            self.assertIn("UpgradeBehavior", scopes[scope])
        # The machine's install asks for the rights itself; the user's needs none.
        self.assertEqual(scopes["machine"].get("ElevationRequirement"), "elevatesSelf")
        self.assertNotIn("ElevationRequirement", scopes["user"])
        (portable,) = by_type["zip"]
        self.assertEqual(portable["InstallerUrl"], URL + PORTABLE)
        self.assertEqual(portable["NestedInstallerType"], "portable")
        with zipfile.ZipFile(os.path.join(self.dist, PORTABLE)) as archive:
            members = archive.namelist()
        for nested in portable["NestedInstallerFiles"]:
            self.assertIn(nested["RelativeFilePath"], members)
            self.assertEqual(nested["PortableCommandAlias"], "veltano")

    def test_locales(self):
        default = self.manifests["Veltano.Veltano.locale.ja-JP.yaml"]
        english = self.manifests["Veltano.Veltano.locale.en-US.yaml"]
        self.assertEqual(self.manifests["Veltano.Veltano.yaml"]["DefaultLocale"], "ja-JP")
        self.assertEqual(default["PackageLocale"], "ja-JP")
        self.assertEqual(english["PackageLocale"], "en-US")
        self.assertEqual(default["License"], "MIT")
        self.assertEqual(default["ShortDescription"],
                         "割り算をして、その余りを独自の方法で求めます。")
        self.assertNotEqual(english["ShortDescription"], default["ShortDescription"])

    def test_release_notes_are_the_newest_changelog_entry(self):
        with open(os.path.join(ROOT, "packaging", "linux", "changelog"), encoding="utf-8") as file:
            entries = file.read().split("\n -- ")
        newest = [line[4:] for line in entries[0].split("\n") if line.startswith("  * ")]
        self.assertTrue(newest)
        for name in ("Veltano.Veltano.locale.ja-JP.yaml", "Veltano.Veltano.locale.en-US.yaml"):
            notes = self.manifests[name]["ReleaseNotes"]
            items = notes.split("\n")
            self.assertEqual(len(items), len(newest), name)
            for item, first_line in zip(items, newest):
                self.assertTrue(item.startswith("- " + first_line), (item, first_line))

    def test_sums_list_the_manifests(self):
        sums = {}
        with open(os.path.join(self.dist, "SHA256SUMS")) as file:
            for line in file:
                digest, name = line.rstrip("\n").split("  ", 1)
                sums[name] = digest
        expected = ["winget/" + name for name in REQUIRED] + [
            "scoop/veltano.json", INSTALLER, PORTABLE, "veltano_1.1.2_amd64.deb"]
        self.assertEqual(sorted(sums), sorted(expected))
        for name, digest in sums.items():
            self.assertEqual(digest, sha256(os.path.join(self.dist, name)), name)

    def test_scoop_manifest(self):
        with open(os.path.join(self.dist, "scoop", "veltano.json"), encoding="utf-8") as file:
            manifest = json.load(file)
        # Scoop's schema: version required, no properties of its own, these formats.
        allowed = {"version", "description", "homepage", "license", "url", "hash", "bin",
                   "shortcuts", "architecture", "notes", "persist", "checkver", "autoupdate"}
        self.assertLessEqual(set(manifest), allowed)
        self.assertRegex(manifest["version"], r"^[\w\-.+_]+$")
        self.assertEqual(manifest["version"], VERSION)
        self.assertEqual(manifest["url"], URL + PORTABLE)
        self.assertRegex(manifest["hash"], r"^([a-fA-F0-9]{64}|(sha1|sha256|sha512|md5):"
                         r"([a-fA-F0-9]{32}|[a-fA-F0-9]{40}|[a-fA-F0-9]{64}|[a-fA-F0-9]{128}))$")
        self.assertEqual(manifest["hash"].lower(), sha256(os.path.join(self.dist, PORTABLE)))
        self.assertEqual(manifest["license"], "MIT")
        self.assertTrue(manifest["description"])
        with zipfile.ZipFile(os.path.join(self.dist, PORTABLE)) as archive:
            members = archive.namelist()
        self.assertIn(manifest["bin"], members)
        self.assertTrue(manifest["shortcuts"])
        for shortcut in manifest["shortcuts"]:
            self.assertTrue(2 <= len(shortcut) <= 4)
            self.assertIn(shortcut[0], members)
            self.assertEqual(shortcut[1], "Veltano")


class ReleaseSettings(unittest.TestCase):
    def test_address_must_end_in_a_slash(self):
        for url in ("https://downloads.example.org/veltano/1.1.2", "downloads.example.org/v/",
                    "ftp://downloads.example.org/v/"):
            with self.subTest(url=url):
                result = bash("check_release_settings", environment(VELTANO_RELEASE_URL=url))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("no http(s) address ending in /", result.stdout)

    def test_without_an_address_no_manifests(self):
        with tempfile.TemporaryDirectory() as dist:
            release_folder(dist)
            result = bash("check_release_settings && release_manifests " + shlex_quote(dist),
                          environment())
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertIn("no winget or Scoop manifests written: VELTANO_RELEASE_URL", result.stdout)
            self.assertEqual(sorted(os.listdir(dist)),
                             sorted([INSTALLER, PORTABLE, "veltano_1.1.2_amd64.deb"]))

    def test_signing_needs_both_files(self):
        with tempfile.TemporaryDirectory() as folder:
            cert = os.path.join(folder, "cert.pem")
            open(cert, "w").close()
            result = bash("check_release_settings", environment(VELTANO_SIGN_CERT=cert))
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("VELTANO_SIGN_KEY= is not a file to read", result.stdout)


class Signing(unittest.TestCase):
    """scripts/lib/sign-pe.py on small programs: one that ends on an 8-byte boundary and one
    with data after its sections that does not, as an NSIS installer has."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="veltano-signing.")
        cls.cert = os.path.join(cls.work, "cert.pem")
        cls.key = os.path.join(cls.work, "key.pem")
        made = subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
             "-subj", "/CN=Veltano test signer", "-addext", "extendedKeyUsage=codeSigning",
             "-keyout", cls.key, "-out", cls.cert],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        assert made.returncode == 0, made.stdout
        cls.programs = {"program": small_pe(), "installer": small_pe(b"NSIS data" * 5)}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def finish(self, name, **env):
        path = os.path.join(self.work, "%s-%d.exe" % (name, len(os.listdir(self.work))))
        with open(path, "wb") as file:
            file.write(self.programs[name])
        result = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "lib", "sign-pe.py"),
                                 path], env=environment(**env), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)
        return path

    def osslsigncode(self, *arguments):
        return subprocess.run(["osslsigncode"] + list(arguments), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)

    def read(self, path):
        with open(path, "rb") as file:
            return file.read()

    def test_unsigned_without_a_certificate(self):
        for name in self.programs:
            with self.subTest(program=name):
                path = self.finish(name)
                verified = self.osslsigncode("verify", "-CAfile", self.cert, "-in", path)
                self.assertNotEqual(verified.returncode, 0)
                self.assertIn("No signature found", verified.stdout)
                self.assertEqual(len(self.read(path)) % 8, 0)

    def test_signed_and_verified(self):
        for name in self.programs:
            with self.subTest(program=name):
                path = self.finish(name, VELTANO_SIGN_CERT=self.cert, VELTANO_SIGN_KEY=self.key,
                                   VELTANO_RELEASE_URL=URL, SOURCE_DATE_EPOCH="1766232000")
                verified = self.osslsigncode("verify", "-CAfile", self.cert, "-in", path)
                self.assertEqual(verified.returncode, 0, verified.stdout)
                self.assertIn("Signature verification: ok", verified.stdout)
                self.assertIn("Text description: Veltano", verified.stdout)
                self.assertIn("URL description: " + URL, verified.stdout)
                self.assertIn("Signing time: Dec 20 12:00:00 2025 GMT", verified.stdout)
                self.assertRegex(verified.stdout, r"Message digest algorithm *: SHA256")

    def test_removing_the_signature_gives_back_the_unsigned_file(self):
        for name in self.programs:
            with self.subTest(program=name):
                unsigned = self.finish(name)
                signed = self.finish(name, VELTANO_SIGN_CERT=self.cert,
                                     VELTANO_SIGN_KEY=self.key)
                self.assertNotEqual(self.read(signed), self.read(unsigned))
                removed = signed + ".removed"
                result = self.osslsigncode("remove-signature", "-in", signed, "-out", removed)
                self.assertEqual(result.returncode, 0, result.stdout)
                self.assertEqual(self.read(removed), self.read(unsigned))

    def test_two_signings_of_one_file_agree(self):
        env = dict(VELTANO_SIGN_CERT=self.cert, VELTANO_SIGN_KEY=self.key,
                   SOURCE_DATE_EPOCH="1766232000")
        self.assertEqual(self.read(self.finish("installer", **env)),
                         self.read(self.finish("installer", **env)))

    def test_a_certificate_without_its_key_is_refused(self):
        path = os.path.join(self.work, "alone.exe")
        with open(path, "wb") as file:
            file.write(self.programs["program"])
        result = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "lib", "sign-pe.py"),
                                 path], env=environment(VELTANO_SIGN_CERT=self.cert),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("VELTANO_SIGN_CERT and VELTANO_SIGN_KEY go together", result.stdout)


class NsisSigning(unittest.TestCase):
    """The lines that the installer script includes to finish and sign the uninstaller and the
    installer (VELTANO_TEST_NSIS_FINISH), on a small installer that makensis
    (VELTANO_TEST_MAKENSIS) builds twice, signed and unsigned; a line of the test's own keeps a
    copy of each uninstaller as NSIS takes it in."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="veltano-nsis.")
        cls.cert = os.path.join(cls.work, "cert.pem")
        key = os.path.join(cls.work, "key.pem")
        made = subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
             "-subj", "/CN=Veltano test signer", "-addext", "extendedKeyUsage=codeSigning",
             "-keyout", key, "-out", cls.cert],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        assert made.returncode == 0, made.stdout
        with open(os.path.join(cls.work, "payload.exe"), "wb") as file:
            file.write(small_pe())
        cls.files = {}
        for kind, env in (("signed", dict(VELTANO_SIGN_CERT=cls.cert, VELTANO_SIGN_KEY=key,
                                          VELTANO_RELEASE_URL=URL)),
                          ("unsigned", {})):
            script = os.path.join(cls.work, kind + ".nsi")
            with open(script, "w") as file:
                file.write("\n".join([
                    "Target amd64-unicode", "Unicode true", "RequestExecutionLevel user",
                    "SetCompressor /SOLID lzma",
                    '!include "%s"' % os.environ["VELTANO_TEST_NSIS_FINISH"],
                    "!uninstfinalize 'cp \"%%1\" \"%s-uninstaller.exe\"' = 0"
                    % os.path.join(cls.work, kind),
                    'Name "Veltano"', 'OutFile "%s-installer.exe"' % kind,
                    'InstallDir "$TEMP\\veltano-test"',
                    "Section", '  SetOutPath "$INSTDIR"', "  File payload.exe",
                    '  WriteUninstaller "$INSTDIR\\Uninstall.exe"', "SectionEnd",
                    'Section "Uninstall"', '  Delete "$INSTDIR\\Uninstall.exe"', "SectionEnd",
                    ""]))
            result = subprocess.run(
                [os.environ["VELTANO_TEST_MAKENSIS"], "-V2", script], cwd=cls.work,
                env=environment(SOURCE_DATE_EPOCH="1766232000", **env),
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            assert result.returncode == 0, result.stdout
            cls.files[kind] = {part: os.path.join(cls.work, "%s-%s.exe" % (kind, part))
                               for part in ("installer", "uninstaller")}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def verify(self, path):
        return subprocess.run(["osslsigncode", "verify", "-CAfile", self.cert, "-in", path],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def test_signed_installer_and_uninstaller(self):
        for part, path in self.files["signed"].items():
            with self.subTest(part=part):
                verified = self.verify(path)
                self.assertEqual(verified.returncode, 0, verified.stdout)
                self.assertIn("Signature verification: ok", verified.stdout)
                self.assertIn("Text description: Veltano", verified.stdout)
                self.assertIn("URL description: " + URL, verified.stdout)

    def test_unsigned_without_a_certificate(self):
        for part, path in self.files["unsigned"].items():
            with self.subTest(part=part):
                self.assertIn("No signature found", self.verify(path).stdout)

    def test_uninstaller_comes_back_unsigned(self):
        removed = os.path.join(self.work, "removed-uninstaller.exe")
        result = subprocess.run(["osslsigncode", "remove-signature", "-in",
                                 self.files["signed"]["uninstaller"], "-out", removed],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)
        with open(removed, "rb") as file, open(self.files["unsigned"]["uninstaller"], "rb") as old:
            self.assertEqual(file.read(), old.read())


if __name__ == "__main__":
    if ROOT is None:
        sys.exit("usage: test_release.py SOURCE_TREE")
    unittest.main(verbosity=2)
