"""Installing a package on the test machine for a while, and leaving the machine as it was.

"As it was" means: the same packages installed, in the same versions, with the same marks
(installed by hand or pulled in automatically). A vantor-velt that was installed before the
test is copied first (dpkg-repack) and put back from that copy afterwards; packages that the
test's install pulled in are removed with it.
"""

import os
import shutil
import subprocess

from xsession import E2EFailure

PACKAGE = "vantor-velt"
APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
# Another apt run on the machine holds the lock for a while; wait for it instead of failing.
APT_OPTIONS = ["-y", "-q", "-o", "DPkg::Lock::Timeout=300"]


def admin_prefix():
    """How this process runs a command as root: directly, or through a sudo that asks no
    password. None when it cannot."""
    if os.geteuid() == 0:
        return []
    if shutil.which("sudo") and subprocess.run(["sudo", "-n", "true"],
                                               capture_output=True).returncode == 0:
        return ["sudo", "-n"]
    return None


def installed_packages():
    """{package: (version, marked by hand)} of every installed package."""
    listing = subprocess.run(
        ["dpkg-query", "-W", "-f", "${binary:Package}\t${Version}\t${db:Status-Abbrev}\n"],
        capture_output=True, text=True, check=True).stdout
    manual = set(subprocess.run(["apt-mark", "showmanual"], capture_output=True, text=True,
                                check=True).stdout.split())
    packages = {}
    for line in listing.splitlines():
        name, version, status = line.split("\t")
        if status.startswith("ii"):
            plain = name.split(":")[0]
            packages[name] = (version, name in manual or plain in manual)
    return packages


def package_key(packages, name):
    """The key of package `name` in an installed_packages() result (with or without its
    architecture), or None."""
    for key in packages:
        if key.split(":")[0] == name:
            return key
    return None


class TemporaryInstall:
    """`with TemporaryInstall(deb, work_dir, admin):` installs the package file with apt-get for
    the block and restores the previous state of the machine's packages afterwards."""

    def __init__(self, deb, work_dir, admin):
        self.deb = os.path.abspath(deb)
        self.work_dir = work_dir
        self.admin = admin
        self.before = None
        self.added = []
        self.saved_copy = None

    def __enter__(self):
        self.before = installed_packages()
        previous = package_key(self.before, PACKAGE)
        if previous:
            print(f"{PACKAGE} {self.before[previous][0]} is installed: keeping a copy to put "
                  "back afterwards")
            self.saved_copy = self._repack()
        # Only what this install brings is taken away again, never what others install on the
        # machine meanwhile.
        bringing = self._simulated_install()
        try:
            self._apt("install", self.deb)
        except BaseException:
            # A half-done install is undone as well: the block never runs, so neither does
            # __exit__.
            self._note_added(bringing)
            self.restore()
            raise
        self._note_added(bringing)
        return self

    def _note_added(self, bringing):
        now = installed_packages()
        self.added = [key for key in now if key not in self.before
                      and key.split(":")[0] in bringing and key.split(":")[0] != PACKAGE]

    def __exit__(self, *exc):
        self.restore()

    def _apt(self, *args):
        subprocess.run([*self.admin, "apt-get", *APT_OPTIONS, *args], env=APT_ENV, check=True)

    def _simulated_install(self):
        plan = subprocess.run(["apt-get", "-s", "-q", "install", self.deb], env=APT_ENV,
                              capture_output=True, text=True, check=True).stdout
        return {line.split()[1] for line in plan.splitlines() if line.startswith("Inst ")}

    def _repack(self):
        folder = os.path.join(self.work_dir, "previous")
        os.makedirs(folder)
        subprocess.run([*self.admin, "dpkg-repack", PACKAGE], cwd=folder, check=True)
        copies = [name for name in os.listdir(folder) if name.endswith(".deb")]
        if len(copies) != 1:
            raise E2EFailure(f"dpkg-repack made {copies}, expected one package file")
        return os.path.join(folder, copies[0])

    def restore(self):
        """Removes the package and what it pulled in, puts back a vantor-velt that was there
        before, and checks that each of these packages is as it was."""
        now = installed_packages()
        leaving = [key for key in self.added if key in now]
        if package_key(now, PACKAGE):
            leaving.append(package_key(now, PACKAGE))
        if leaving:
            self._apt("remove", *leaving)
        if self.saved_copy:
            self._apt("install", "--allow-downgrades", self.saved_copy)
            key = package_key(self.before, PACKAGE)
            mark = "manual" if self.before[key][1] else "auto"
            subprocess.run([*self.admin, "apt-mark", mark, key.split(":")[0]], check=True,
                           capture_output=True)
        after = installed_packages()
        touched = set(self.added) | {package_key(self.before, PACKAGE) or PACKAGE,
                                     package_key(after, PACKAGE) or PACKAGE}
        changed = {key: (self.before.get(key), after.get(key)) for key in touched
                   if self.before.get(key) != after.get(key)}
        if changed:
            raise E2EFailure(f"packages differ from before the test (package: (before, after), "
                             f"None for not installed): {changed}")
