/*
 * Runs a private one-node Slurm cluster in a temporary folder for as long as a TSlurmCluster
 * lives. The constructor makes the folder and calls Start, which writes munge's key and
 * slurm.conf, starts munged, slurmctld and slurmd in that order, and returns once sinfo reports
 * the node idle. Commands find the cluster through ConfigurationVariable. Stop undoes this in
 * reverse, from the destructor or after a failed Start, and also kills the processes that jobs
 * left behind. DaemonPids and the saved signal actions are shared by the whole process, so two
 * clusters must not exist at once.
 */
#include "SlurmCluster.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* Programs[] = {"munged", "slurmctld", "slurmd", "sbatch",
                                    "squeue", "scancel",   "sinfo"};
constexpr auto StartLimit = 30s;

// The daemons' pids for the signal handlers: a test program stopped by SIGINT, SIGTERM or SIGHUP
// stops them first. The kernel sends them SIGTERM anyway when it dies of anything else.
constexpr int MaxDaemons = 3;
// Slots follow the order of starting: munged 0, slurmctld 1, slurmd 2. Zero marks a slot with
// nothing to signal.
volatile pid_t DaemonPids[MaxDaemons];
constexpr int TrappedSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction PreviousActions[3];

extern "C" void StopDaemonsAndEnd(int signal) {
  for (int k = MaxDaemons - 1; k >= 0; --k)
    if (DaemonPids[k] > 0) kill(DaemonPids[k], SIGTERM);
  // The signal is blocked while its handler runs, so the raised one arrives on return and, with
  // the default action back, ends the program as that signal would have.
  std::signal(signal, SIG_DFL);
  raise(signal);
}

void TrapSignals() {
  struct sigaction action {};
  action.sa_handler = StopDaemonsAndEnd;
  sigemptyset(&action.sa_mask);
  for (int k = 0; k < 3; ++k) sigaction(TrappedSignals[k], &action, &PreviousActions[k]);
}

void UntrapSignals() {
  for (int k = 0; k < 3; ++k) sigaction(TrappedSignals[k], &PreviousActions[k], nullptr);
  for (int k = 0; k < MaxDaemons; ++k) DaemonPids[k] = 0;
}

// Cuts the name at the first dot: node1.lan gives node1, and a name without a dot stays whole.
std::string ShortHostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  std::string host = name;
  return host.substr(0, host.find('.'));
}

// Ports that nothing listens on now, on the loopback.
std::vector<int> FreePorts(int count) {
  // Every socket stays open until the last port is known; closing each at once could let the
  // kernel hand out the same port twice. The port left at 0 in the address asks the kernel to
  // choose, and getsockname tells which it chose.
  std::vector<int> sockets;
  std::vector<int> ports;
  for (int k = 0; k < count; ++k) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("cannot find a free port on the loopback");
    sockets.push_back(socket);
    ports.push_back(ntohs(address.sin_port));
  }
  for (const int socket : sockets) close(socket);
  return ports;
}

void WriteFile(const fs::path& path, const std::string& text, fs::perms mode) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, mode);
}

std::string RandomKey() {
  std::ifstream random("/dev/urandom", std::ios::binary);
  std::string key(1024, '\0');
  random.read(key.data(), static_cast<std::streamsize>(key.size()));
  if (!random) throw std::runtime_error("cannot read /dev/urandom for munge's key");
  return key;
}

std::string Tail(const std::string& text, std::size_t lines) {
  std::size_t at = text.size();
  for (std::size_t k = 0; k <= lines && at > 0; ++k) at = text.rfind('\n', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

// Children that this program never started itself: with it as subreaper, the processes the
// daemons left (slurmstepd and what the jobs started) become its own once the daemons are gone.
std::vector<pid_t> OwnChildren() {
  std::vector<pid_t> children;
  const pid_t self = getpid();
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = ReadFile((entry.path() / "stat").string());
    // The command name stands in parentheses and may itself hold blanks or parentheses, so the
    // search is for the last one. From "812 (a) b) S 700" the rest " S 700" gives state S and
    // parent 700.
    const std::size_t paren = stat.rfind(')');
    if (paren == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + paren + 1, " %c %d", &state, &parent) == 2 && parent == self)
      children.push_back(std::stoi(name));
  }
  return children;
}

} // namespace

// Root is asked for first, then the programs in table order, so only the first obstacle is named;
// an empty text means the cluster can be started.
std::string TSlurmCluster::WhyNotHere() {
  if (geteuid() != 0)
    return "the Slurm cluster needs root: slurmd starts the jobs as their user, and munged "
           "takes a key of its own; run the tests as root";
  for (const char* program : Programs)
    if (FindProgram(program).empty())
      return std::string(program) +
             " is not installed: scripts/install-deps installs munge, slurmctld, slurmd and "
             "slurm-client";
  return "";
}

TSlurmCluster::TSlurmCluster() : FNode(ShortHostName()) {
  std::string pattern = (fs::temp_directory_path() / "nerim-slurm.XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the cluster's folder");
  FRoot = pattern;
  // When a constructor throws, the destructor does not run, so what Start had already begun must
  // be stopped here.
  try {
    Start();
  } catch (...) {
    Stop();
    throw;
  }
}

TSlurmCluster::~TSlurmCluster() { Stop(); }

std::string TSlurmCluster::ConfigurationVariable() const {
  return "SLURM_CONF=" + FRoot + "/slurm.conf";
}

std::string TSlurmCluster::Logs() const {
  std::string logs;
  // What each daemon wrote on its standard error, and into its log file.
  for (const char* name :
       {"munged.out", "slurmctld.out", "slurmctld.log", "slurmd.out", "slurmd.log"}) {
    const std::string text = ReadFile(FRoot + "/log/" + name);
    if (!text.empty()) logs += std::string("--- ") + name + ", its last lines:\n" + Tail(text, 30);
  }
  return logs;
}

void TSlurmCluster::Start() {
  const fs::path root = FRoot;
  // munged insists that nobody but its owner can change the folders above its socket, and that
  // everybody can reach the socket; the key's folder is private.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  for (const char* folder : {"key", "socket", "state", "spool", "log", "run"})
    fs::create_directory(root / folder);
  fs::permissions(root / "key", fs::perms::owner_all);
  // Written only after the folder became private, so other users cannot reach the key before its
  // own mode is set.
  WriteFile(root / "key/munge.key", RandomKey(), fs::perms::owner_read);
  const std::string socket = (root / "socket/munge.socket").string();
  const std::vector<int> ports = FreePorts(2);
  const std::string conf = (root / "slurm.conf").string();
  // The value runs on past the name, so the written line is the whole node definition, starting
  // with NodeName= and the host. The same FNode goes to the partition and to slurmd's -N; they
  // must agree.
  const std::string node = FNode + " NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN";
  const std::string partition = "nerim Nodes=" + FNode + " Default=YES MaxTime=INFINITE State=UP";
  const std::pair<const char*, std::string> settings[] = {
      {"ClusterName", "nerimtest"},
      {"SlurmctldHost", FNode + "(127.0.0.1)"},
      {"SlurmctldPort", std::to_string(ports[0])},
      {"SlurmdPort", std::to_string(ports[1])},
      {"SlurmUser", "root"},
      {"SlurmdUser", "root"},
      {"AuthType", "auth/munge"},
      {"CredType", "cred/munge"},
      {"AuthInfo", "socket=" + socket},
      {"ProctrackType", "proctrack/linuxproc"},
      {"TaskPlugin", "task/none"},
      {"JobAcctGatherType", "jobacct_gather/none"},
      {"AccountingStorageType", "accounting_storage/none"},
      {"JobCompType", "jobcomp/none"},
      {"SwitchType", "switch/none"},
      {"MpiDefault", "none"},
      {"MailProg", "/bin/true"},
      {"SelectType", "select/cons_tres"},
      {"SelectTypeParameters", "CR_CPU"},
      {"SchedulerType", "sched/builtin"},
      {"ReturnToService", "2"},
      {"SlurmdParameters", "config_overrides"},
      {"InactiveLimit", "0"},
      // A cancelled job is killed a second after SIGTERM. A finished job stays known for a few
      // seconds only, so that sbatch --wait keeps asking every 2 seconds rather than ever less
      // often.
      {"KillWait", "1"},
      {"MinJobAge", "4"},
      {"StateSaveLocation", (root / "state").string()},
      {"SlurmdSpoolDir", (root / "spool").string()},
      {"SlurmctldPidFile", (root / "run/slurmctld.pid").string()},
      {"SlurmdPidFile", (root / "run/slurmd.pid").string()},
      {"SlurmctldLogFile", (root / "log/slurmctld.log").string()},
      {"SlurmdLogFile", (root / "log/slurmd.log").string()},
      {"NodeName", node},
      {"PartitionName", partition},
  };
  std::string text = "# A one-node cluster for nerim's tests, made and removed by the test.\n";
  for (const auto& [name, value] : settings) text.append(name).append("=").append(value) += '\n';
  WriteFile(conf, text,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);

  // The jobs' processes outlive slurmd when it is stopped; they become this program's children,
  // to be ended and reaped by Stop.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  // Before the first daemon starts, so that a signal during startup also stops those already
  // running.
  TrapSignals();
  // The bare name is kept for the output file before the full path replaces it. DaemonPids has
  // three slots, so no more than three daemons may be started.
  const auto start = [this](std::vector<std::string> arguments) {
    const std::string name = arguments.front();
    arguments.front() = FindProgram(name);
    FDaemons.push_back(
        std::make_unique<TChild>(TCommand{arguments}, FRoot + "/log/" + name + ".out"));
    DaemonPids[FDaemons.size() - 1] = FDaemons.back()->Pid();
  };
  start({"munged", "--foreground", "--key-file=" + (root / "key/munge.key").string(),
         "--socket=" + socket, "--pid-file=" + (root / "run/munged.pid").string(),
         "--seed-file=" + (root / "key/munged.seed").string()});
  const auto deadline = std::chrono::steady_clock::now() + StartLimit;
  // slurmctld and slurmd authenticate through this socket, so they start only once it exists.
  // back() is munged here, the only daemon so far.
  while (!fs::exists(socket)) {
    if (!FDaemons.back()->Running() || std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("munged did not come up\n" + Logs());
    std::this_thread::sleep_for(50ms);
  }
  start({"slurmctld", "-D", "-f", conf});
  start({"slurmd", "-D", "-f", conf, "-N", FNode});
  WaitForIdleNode();
}

// A daemon that has ended is an error at once, since the node cannot become idle any more; a
// failing sinfo only means another try 200 ms later, as slurmctld may not answer yet.
void TSlurmCluster::WaitForIdleNode() {
  const auto deadline = std::chrono::steady_clock::now() + StartLimit;
  std::string state;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::unique_ptr<TChild>& daemon : FDaemons)
      if (!daemon->Running())
        throw std::runtime_error(daemon->Log() + ": the daemon ended at once\n" + Logs());
    const TCommandResult sinfo =
        RunCommand({{"sinfo", "--noheader", "--format=%t"}, "", {ConfigurationVariable()}}, 10s);
    state = sinfo.Out;
    // Only the exact state counts: sinfo marks a node that does not respond as "idle*", which is
    // not ready.
    if (sinfo.ExitCode == 0 && state == "idle\n") return;
    std::this_thread::sleep_for(200ms);
  }
  throw std::runtime_error("the node did not become idle (sinfo: " + state + ")\n" + Logs());
}

void TSlurmCluster::Stop() {
  // slurmd first, munged last: each stops while what it talks to is still there.
  while (!FDaemons.empty()) FDaemons.pop_back();
  // Killing a process hands its own children to this program, the subreaper, so they show up only
  // in the next round. Each child listed is killed, whoever started it: no other child of the test
  // program may still be needed when the cluster stops.
  for (int round = 0; round < 50; ++round) {
    const std::vector<pid_t> children = OwnChildren();
    if (children.empty()) break;
    for (const pid_t child : children) {
      kill(child, SIGKILL);
      // Without reaping, a killed child would stay in /proc as a zombie and be listed again.
      waitpid(child, nullptr, 0);
    }
  }
  UntrapSignals();
  std::error_code error;
  // The error code keeps a failed removal from throwing, out of the destructor or in place of the
  // exception being rethrown.
  if (!FRoot.empty()) fs::remove_all(FRoot, error);
}
