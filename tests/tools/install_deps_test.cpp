// SPDX-License-Identifier: GPL-3.0-or-later
// tools/install-deps.sh, run with stand-ins for dpkg-query, pkg-config, apt-get, sudo and id on
// a PATH of their own: apt only when a package is missing, and a clear stop where it cannot be
// installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using test_files::FileContents;
using test_files::WriteFile;

struct Machine {
  bool dpkg = true;        // dpkg-query is there
  std::string missing;     // packages dpkg-query reports as not installed, blank-separated
  bool apt = true;         // apt-get is there
  bool sudo = false;       // sudo is there
  bool root = true;        // id -u gives 0
  std::string commands;    // other commands there are, for the look-up without dpkg
  std::string pc_modules;  // modules pkg-config knows
  std::string apt_errors;  // what apt-get says on stderr before failing (none: it succeeds)
};

struct Outcome {
  int status = -1;
  std::string apt_calls;  // one line per apt-get call
  std::string errors;
};

class InstallDepsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    fs::create_directories(dir_ / "bin");
  }

  void Script(const std::string& name, const std::string& body) {
    const fs::path path = dir_ / "bin" / name;
    WriteFile(path, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all);
  }

  // Runs the script on `m` with the given arguments (none: packages.txt).
  Outcome Run(const Machine& m, const std::string& arguments) {
    // The few real tools the script itself uses.
    for (const char* tool : {"bash", "dirname", "grep", "env"}) {
      const std::string real = "/usr/bin/" + std::string(tool);
      fs::create_symlink(fs::exists(real) ? real : "/bin/" + std::string(tool),
                         dir_ / "bin" / tool);
    }
    const std::string log = (dir_ / "apt.log").string();
    if (m.dpkg) {
      Script("dpkg-query", "for p in " + m.missing +
                               "; do [ \"$3\" = \"$p\" ] && exit 1; done\n"
                               "printf 'install ok installed'");
    }
    if (m.apt) {
      Script("apt-get",
             "echo \"$*\" >> '" + log + "'" +
                 (m.apt_errors.empty() ? "" : "\nprintf '" + m.apt_errors + "' >&2\nexit 100"));
    }
    if (m.sudo) Script("sudo", "exec \"$@\"");
    Script("id", m.root ? "echo 0" : "echo 1000");
    for (const std::string& command : test_files::Words(m.commands)) Script(command, "true");
    if (!m.pc_modules.empty()) {
      Script("pkg-config",
             "for p in " + m.pc_modules + "; do [ \"$2\" = \"$p\" ] && exit 0; done\nexit 1");
    }
    const std::string command = "PATH='" + (dir_ / "bin").string() +
                                "' '" ZODIQUE_SOURCE_DIR "/tools/install-deps.sh' " + arguments +
                                " >/dev/null 2>'" + (dir_ / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    Outcome out;
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.apt_calls = FileContents(log);
    out.errors = FileContents(dir_ / "err.txt");
    return out;
  }

  test_files::TempFolder dir_;
};

TEST_F(InstallDepsTest, EveryPackagePresentCallsNoApt) {
  const Outcome listed = Run(Machine{}, "");  // the packages of packages.txt
  EXPECT_EQ(listed.status, 0) << listed.errors;
  EXPECT_EQ(listed.apt_calls, "");
  EXPECT_EQ(listed.errors, "");
}

TEST_F(InstallDepsTest, AMissingPackageIsInstalledWithApt) {
  Machine m;
  m.missing = "libsdl2-dev";
  const Outcome out = Run(m, "cmake libsdl2-dev");
  EXPECT_EQ(out.status, 0) << out.errors;
  EXPECT_EQ(out.apt_calls, "update -qq\ninstall -y -qq libsdl2-dev\n");
}

TEST_F(InstallDepsTest, SudoWhenNotRoot) {
  Machine m;
  m.missing = "cmake";
  m.root = false;
  m.sudo = true;
  const Outcome out = Run(m, "cmake");
  EXPECT_EQ(out.status, 0) << out.errors;
  EXPECT_EQ(out.apt_calls, "update -qq\ninstall -y -qq cmake\n");
}

TEST_F(InstallDepsTest, NamesWhatIsMissingWhereItCannotInstall) {
  struct Case {
    const char* name;
    Machine machine;
    const char* cause;
  };
  Machine no_apt;
  no_apt.missing = "cmake libpng-dev";
  no_apt.apt = false;
  Machine no_root;
  no_root.missing = "cmake libpng-dev";
  no_root.root = false;
  const Case cases[] = {
      {"no apt-get", no_apt, "this machine has no apt-get"},
      {"neither root nor sudo", no_root, "needs root, and there is no sudo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_ / "bin");
    fs::create_directories(dir_ / "bin");
    const Outcome out = Run(c.machine, "make cmake libpng-dev");
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.apt_calls, "");
    EXPECT_NE(out.errors.find("missing packages: cmake libpng-dev\n"), std::string::npos)
        << out.errors;
    EXPECT_NE(out.errors.find(c.cause), std::string::npos) << out.errors;
  }
}

// packages.txt names the targets each package is for: `make` and `make run` need only those of
// the build, so a missing test or package tool is left alone until its target asks for it.
TEST_F(InstallDepsTest, TargetsTakeOnlyTheirPackages) {
  struct Case {
    const char* targets;
    const char* installed;  // the apt-get install call, or "" for none
  };
  const Case cases[] = {
      {"--for build", ""},
      {"--for build,test", "install -y -qq libgtest-dev\n"},
      {"--for fuzz,package", "install -y -qq clang lintian\n"},
      {"--for bench", ""},
      {"", "install -y -qq libgtest-dev clang lintian\n"},  // every package
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targets);
    fs::remove_all(dir_ / "bin");
    fs::create_directories(dir_ / "bin");
    fs::remove(dir_ / "apt.log");
    Machine m;
    m.missing = "lintian libgtest-dev clang";
    const Outcome out = Run(m, c.targets);
    EXPECT_EQ(out.status, 0) << out.errors;
    EXPECT_EQ(out.apt_calls, *c.installed ? std::string("update -qq\n") + c.installed : "");
  }
  // Without a missing package of the build, the build's packages are all there.
  fs::remove_all(dir_ / "bin");
  fs::create_directories(dir_ / "bin");
  Machine m;
  m.missing = "libsdl2-dev";
  m.apt = false;
  const Outcome out = Run(m, "--for build");
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.errors.find("missing packages: libsdl2-dev\n"), std::string::npos) << out.errors;
}

// Another program holding apt's lock: one line naming the lock and its holder, status 1.
TEST_F(InstallDepsTest, AHeldAptLockIsSaidInOneLine) {
  struct Case {
    const char* apt_says;
    const char* line;
  };
  const Case cases[] = {
      {"E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 31188 "
       "(apt-get)\\nE: Unable to acquire the dpkg frontend lock\\n",
       "install-deps: cannot install lintian: the apt lock /var/lib/dpkg/lock-frontend is held by "
       "process 31188 (apt-get); run again when it is done\n"},
      {"E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7\\n",
       "install-deps: cannot install lintian: the apt lock /var/lib/apt/lists/lock is held by "
       "process 7; run again when it is done\n"},
      {"E: Could not get lock /var/lib/dpkg/lock-frontend - open (11: Resource temporarily "
       "unavailable)\\n",
       "install-deps: cannot install lintian: the apt lock /var/lib/dpkg/lock-frontend is held by "
       "another program; run again when it is done\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apt_says);
    fs::remove_all(dir_ / "bin");
    fs::create_directories(dir_ / "bin");
    Machine m;
    m.missing = "lintian";
    m.apt_errors = c.apt_says;
    const Outcome out = Run(m, "lintian");
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.errors, c.line);
  }
}

// Without dpkg a package is found by the command, pkg-config module or file it provides.
TEST_F(InstallDepsTest, WithoutDpkgLooksForWhatAPackageProvides) {
  Machine m;
  m.dpkg = false;
  m.apt = false;
  m.commands = "cmake clang++";
  m.pc_modules = "gtest";
  const Outcome out = Run(m, "cmake clang libgtest-dev libsdl2-dev python3 some-other-package");
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.errors.find("missing packages: libsdl2-dev python3\n"), std::string::npos)
      << out.errors;
  EXPECT_NE(out.errors.find("cannot tell whether some-other-package is installed"),
            std::string::npos)
      << out.errors;

  fs::remove_all(dir_ / "bin");
  fs::create_directories(dir_ / "bin");
  m.commands += " python3";
  m.pc_modules += " sdl2";
  const Outcome all = Run(m, "cmake clang libgtest-dev libsdl2-dev python3");
  EXPECT_EQ(all.status, 0) << all.errors;
  EXPECT_EQ(all.errors, "");
}

}  // namespace
