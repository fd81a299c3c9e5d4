#!/usr/bin/env python3
"""The package version that packaging/version.cmake works out, in throwaway
repositories holding the project's version files: snapshots grow with the
commits' times, a shallow clone without tags, a checkout git calls of
dubious ownership and a git archive of it get the same version as the full
history, and a tree that names no commit says so. The manual page shows the
version each time.

Usage: version_test.py CMAKE PROJECT_SOURCE_DIR
"""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

CMAKE, PROJECT = sys.argv[1:3] if len(sys.argv) >= 3 else (None,) * 2
SCRIPT = PROJECT and os.path.join(PROJECT, "packaging", "version.cmake")
CHANGELOG = PROJECT and os.path.join(PROJECT, "packaging", "changelog")
# What the version is made from, as the project holds it.
VERSION_FILES = ["packaging/changelog", "packaging/archive-commit", "packaging/morvane-launcher.6.in",
                 ".gitattributes"]
MAINTAINER = "Test <test@example.org>"
BUNDLE = "/usr/lib/games/morvane/Morvane.app"


def git(repo, *args, date=None):
    env = dict(os.environ, GIT_AUTHOR_NAME="t", GIT_AUTHOR_EMAIL="t@example.org",
               GIT_COMMITTER_NAME="t", GIT_COMMITTER_EMAIL="t@example.org")
    if date:
        env["GIT_COMMITTER_DATE"] = env["GIT_AUTHOR_DATE"] = date
    return subprocess.run(["git", "-C", repo] + list(args), check=True, env=env,
                          stdout=subprocess.PIPE, text=True).stdout.strip()


def newer(a, b):
    return subprocess.run(["dpkg", "--compare-versions", a, "gt", b]).returncode == 0


class PackageVersion(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        with open(CHANGELOG) as f:
            self.history = f.read()
        self.release = re.match(r"morvane-launcher \(([^)]+)\)", self.history).group(1)

    def source(self, name):
        path = os.path.join(self.tmp, name)
        for rel in VERSION_FILES:
            os.makedirs(os.path.dirname(os.path.join(path, rel)), exist_ok=True)
            shutil.copy(os.path.join(PROJECT, rel), os.path.join(path, rel))
        return path

    def version(self, source, **env):
        """The version the script writes for source, after checking that
        its changelog and manual page name it too."""
        out = tempfile.mkdtemp(dir=self.tmp)
        result = subprocess.run(
            [CMAKE, "-DSOURCE_DIR=" + source, "-DCHANGELOG=" + source + "/packaging/changelog",
             "-DOUTPUT_DIR=" + out, "-DPACKAGE=morvane-launcher", "-DMAINTAINER=" + MAINTAINER,
             "-DMANPAGE_IN=" + source + "/packaging/morvane-launcher.6.in", "-DMORVANE_PACKAGE_BUNDLE=" + BUNDLE,
             "-P", SCRIPT], env=dict(os.environ, **env), stderr=subprocess.PIPE, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.warnings = result.stderr
        with open(os.path.join(out, "version")) as f:
            version = f.read().strip()
        with gzip.open(os.path.join(out, "changelog.gz"), "rt") as f:
            self.changelog = f.read()
        # The snapshot's entry first, then the release history as committed.
        self.assertTrue(self.changelog.startswith("morvane-launcher (%s) unstable; urgency=medium\n" % version),
                        self.changelog)
        self.assertTrue(self.changelog.endswith("\n\n" + self.history), self.changelog)
        with gzip.open(os.path.join(out, "morvane-launcher.6.gz"), "rt") as f:
            manpage = f.read()
        self.assertEqual(manpage.splitlines()[0],
                         '.TH MORVANE-LAUNCHER 6 2026-12-21 "Morvane %s" "Games"' % version)
        self.assertIn("\n.IR %s ,\n" % BUNDLE, manpage)
        self.assertNotIn("@", manpage)
        return version

    def commits(self, repo, dates):
        """One commit per date; the version after each."""
        git(repo, "init", "-q")
        versions = []
        for i, date in enumerate(dates):
            with open(os.path.join(repo, "file"), "w") as f:
                f.write(str(i))
            git(repo, "add", "-A")
            git(repo, "commit", "-qm", "change %d" % i, date=date)
            versions.append(self.version(repo))
            self.assertIn(" -- %s  %s\n" % (MAINTAINER, git(repo, "log", "-1", "--format=%cD")), self.changelog)
            self.assertTrue(versions[-1].endswith("." + git(repo, "rev-parse", "--short", "HEAD")), versions[-1])
        return versions

    def test_snapshots_grow_with_the_commits_and_survive_a_shallow_clone(self):
        repo = self.source("repo")
        # The version takes the time in UTC, whatever the committer's zone.
        versions = self.commits(repo, ["2027-01-05T09:59:59Z", "2027-01-06T10:00:00+0200",
                                       "2027-01-06T10:00:01+0200"])
        self.assertEqual(versions[0], "%s+git20270105.095959.%s" % (self.release, versions[0].rsplit(".", 1)[1]))
        self.assertTrue(versions[1].startswith(self.release + "+git20270106.080000."), versions[1])
        for older, later in zip(versions, versions[1:]):
            self.assertTrue(newer(later, older), "%s is not above %s" % (later, older))
            self.assertTrue(newer(older, self.release))

        # CI's checkout: one commit, no tags.
        shallow = os.path.join(self.tmp, "shallow")
        subprocess.run(["git", "clone", "-q", "--depth", "1", "file://" + repo, shallow], check=True)
        self.assertEqual(git(shallow, "rev-parse", "--is-shallow-repository"), "true")
        self.assertEqual(self.version(shallow), versions[-1])

    def test_a_checkout_of_another_owner_and_an_archive_get_the_commits_version(self):
        repo = self.source("repo")
        changelogs = []
        version = self.commits(repo, ["2027-03-01T12:00:00+0100"])[0]
        changelogs.append(self.changelog)
        self.assertTrue(version.startswith(self.release + "+git20270301.110000."), version)

        # Git's own switch for its ownership check: it refuses the checkout.
        refused = subprocess.run(["git", "-C", repo, "log", "-1"], env=dict(os.environ, GIT_TEST_ASSUME_DIFFERENT_OWNER="1"),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.assertIn("dubious ownership", refused.stderr)
        self.assertEqual(self.version(repo, GIT_TEST_ASSUME_DIFFERENT_OWNER="1"), version)
        changelogs.append(self.changelog)

        for name, inside in (("archive", None), ("archive inside another repository", "outer")):
            with self.subTest(name):
                folder = os.path.join(self.tmp, name)
                if inside:
                    folder = os.path.join(self.tmp, inside)
                    os.makedirs(folder)
                    git(folder, "init", "-q")
                    git(folder, "commit", "-q", "--allow-empty", "-m", "outer")
                    folder = os.path.join(folder, "src")
                os.makedirs(folder)
                archive = subprocess.run(["git", "-C", repo, "archive", "--format=tar", "HEAD"], check=True,
                                         stdout=subprocess.PIPE).stdout
                subprocess.run(["tar", "-x", "-C", folder], input=archive, check=True)
                self.assertEqual(self.version(folder), version)
                changelogs.append(self.changelog)
        self.assertEqual(changelogs, [changelogs[0]] * 4)

    def test_a_tree_that_names_no_commit_says_so(self):
        repo = self.source("repo")
        snapshot = self.commits(repo, ["2026-12-21T00:00:01Z"])[0]
        copy = self.source("copy")
        outer = os.path.join(self.tmp, "outer")
        os.makedirs(outer)
        git(outer, "init", "-q")
        git(outer, "commit", "-q", "--allow-empty", "-m", "outer")
        # The changelog's last date, so that a build is the same each time.
        release_date = re.search(r"^ -- .*?  (.+)$", self.history, re.M).group(1)
        broken = self.source("broken")
        with open(os.path.join(broken, ".git"), "w") as f:
            f.write("gitdir: %s/nowhere\n" % self.tmp)
        for name, source in (("copy", copy), ("copy inside another repository", self.source("outer/src")),
                             ("checkout git cannot read", broken)):
            with self.subTest(name):
                version = self.version(source)
                self.assertEqual(version, self.release + "+0.unknown")
                self.assertIn("no commit is known", " ".join(self.warnings.split()))
                self.assertIn(" -- %s  %s\n" % (MAINTAINER, release_date), self.changelog)
                # Never taken for the release, never above a snapshot.
                self.assertTrue(newer(version, self.release))
                self.assertTrue(newer(snapshot, version))


if __name__ == "__main__":
    if CMAKE is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)
