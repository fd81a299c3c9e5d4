#!/usr/bin/env python3
"""The package version that packaging/version.cmake works out, in throwaway
repositories holding the project's changelog: snapshots grow with the
commits' times, a shallow clone without tags gets the same version as the
full history, and a tree outside git gets the release.

Usage: version_test.py CMAKE VERSION_CMAKE CHANGELOG
"""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

CMAKE, SCRIPT, CHANGELOG = sys.argv[1:4] if len(sys.argv) >= 4 else (None,) * 3
MAINTAINER = "Test <test@example.org>"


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
        os.makedirs(os.path.join(path, "packaging"))
        shutil.copy(CHANGELOG, os.path.join(path, "packaging", "changelog"))
        return path

    def version(self, source):
        """The version and the changelog the script writes for source."""
        out = tempfile.mkdtemp(dir=self.tmp)
        subprocess.run([CMAKE, "-DSOURCE_DIR=" + source, "-DCHANGELOG=" + source + "/packaging/changelog",
                        "-DOUTPUT_DIR=" + out, "-DPACKAGE=morvane-launcher", "-DMAINTAINER=" + MAINTAINER,
                        "-P", SCRIPT], check=True)
        with open(os.path.join(out, "version")) as f:
            version = f.read().strip()
        with gzip.open(os.path.join(out, "changelog.gz"), "rt") as f:
            return version, f.read()

    def test_snapshots_grow_with_the_commits_and_survive_a_shallow_clone(self):
        repo = self.source("repo")
        git(repo, "init", "-q")
        # The version takes the time in UTC, whatever the committer's zone.
        dates = ["2027-01-05T09:59:59Z", "2027-01-06T10:00:00+0200", "2027-01-06T10:00:01+0200"]
        versions = []
        for i, date in enumerate(dates):
            with open(os.path.join(repo, "file"), "w") as f:
                f.write(str(i))
            git(repo, "add", "-A")
            git(repo, "commit", "-qm", "change %d" % i, date=date)
            version, changelog = self.version(repo)
            hash = git(repo, "rev-parse", "--short", "HEAD")
            versions.append(version)
            # The snapshot's entry first, then the release history as committed.
            self.assertTrue(changelog.startswith("morvane-launcher (%s) unstable; urgency=medium\n" % version),
                            changelog)
            self.assertIn(" -- %s  %s\n" % (MAINTAINER, git(repo, "log", "-1", "--format=%cD")), changelog)
            self.assertTrue(changelog.endswith("\n\n" + self.history), changelog)
            self.assertTrue(version.endswith("." + hash), version)
        self.assertEqual(versions[0], "%s+git20270105.095959.%s" % (self.release, versions[0].rsplit(".", 1)[1]))
        self.assertTrue(versions[1].startswith(self.release + "+git20270106.080000."), versions[1])
        for older, later in zip(versions, versions[1:]):
            self.assertTrue(newer(later, older), "%s is not above %s" % (later, older))
            self.assertTrue(newer(older, self.release))

        # CI's checkout: one commit, no tags.
        shallow = os.path.join(self.tmp, "shallow")
        subprocess.run(["git", "clone", "-q", "--depth", "1", "file://" + repo, shallow], check=True)
        self.assertEqual(git(shallow, "rev-parse", "--is-shallow-repository"), "true")
        self.assertEqual(self.version(shallow)[0], versions[-1])

    def test_outside_git_the_release(self):
        for name, inside in (("archive", None), ("archive inside another repository", "outer")):
            with self.subTest(name):
                if inside:
                    outer = os.path.join(self.tmp, inside)
                    os.makedirs(outer)
                    git(outer, "init", "-q")
                    git(outer, "commit", "-q", "--allow-empty", "-m", "outer")
                    source = self.source(os.path.join(inside, "src"))
                else:
                    source = self.source(name)
                version, changelog = self.version(source)
                self.assertEqual(version, self.release)
                self.assertEqual(changelog, self.history)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
