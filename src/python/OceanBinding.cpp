/*
 * Turns Python's calls on an Ocean into calls on the TOceanSession behind it. Arguments are
 * checked and converted while the GIL is held, the session then works on plain C++ values without
 * it, and the Python objects of the result are made once it is back. What leaves a session is a
 * copy (cells, census rows or a snapshot), so nothing handed to Python refers to the live ocean.
 * C++ errors from files and snapshots are caught where the GIL is held again and raised as OSError
 * or ValueError.
 */
#include "OceanBinding.h"

#include "AtomicFile.h"
#include "CensusArray.h"
#include "Checks.h"
#include "Interruption.h"
#include "Limits.h"
#include "OceanSession.h"
#include "OwnedArray.h"
#include "SettingsBinding.h"
#include "SnapshotError.h"
#include "SnapshotFile.h"
#include "WithoutGil.h"

#include <cstring>
#include <memory>

namespace py = pybind11;

namespace {

constexpr const char* OceanDoc =
    R"(An ocean of settings.size x settings.size cells, seeded from seed and stepped on demand.

Each Ocean keeps its own settings and its own place in the random sequence, so several may be
used side by side, from several threads too: Ocean(seed, settings) stepped k times makes the
rows of run(seed, k, settings) whatever other oceans do in between. Threads stepping oceans of
their own run at once, each on a processor of its own; calls on one Ocean from several threads
take turns, each waiting until the one before has finished. A process forked while another
thread steps an Ocean cannot use its copy of that Ocean, which may stand halfway through a
chronon: every call on it raises RuntimeError.

The arrays fish, sharks and hunger are read-only copies of the cells as they stand, indexed
[row, column] as the board shows them (row 0 at the top, column 0 at the left), so that
matplotlib's imshow draws the board the right way round. fish and sharks hold breeding counters
(uint8, 0 for no creature); a counter that equals its breeding time starts again at 1 at the
next step. hunger is the sharks' hunger layer (int32), to be read where a shark is.

save(path) keeps the whole ocean in a snapshot file (a NumPy .npz file, which numpy.load reads;
docs/snapshot.md describes it) and Ocean.load(path) goes on from one exactly: the same steps give
the same rows as the ocean that was saved. An Ocean pickles and copies the same way, so that
copy.deepcopy and multiprocessing with any start method work.)";

// Both arguments become plain values before the session is made, as its constructor lets the GIL
// go while it seeds. The seed is checked first, so with two bad arguments its error is the one
// raised.
std::unique_ptr<TOceanSession> NewSession(const py::object& seed, const py::object& settings) {
  const std::uint64_t start = SeedArgument(seed, "seed");
  const TModelSettings model = SettingsArgument(settings, "settings");
  return std::make_unique<TOceanSession>(start, model);
}

py::array Step(TOceanSession& session, const py::object& n) {
  const auto updates = static_cast<std::int32_t>(IntegerArgument(n, "n", 1, MaxChronons));
  TInterruption interruption;
  // Check runs after each update, without the GIL and with the ocean's lock held. When it throws,
  // the ocean keeps the steps made but their rows are lost, since the exception replaces the
  // returned vector.
  return CensusArray(session.Step(updates, [&] { interruption.Check(); }));
}

// The interior of one of the ocean's layers, row by row; read(ocean, column, row) in the ocean's
// own indices.
template <class TValue, class TRead> py::array Interior(TOceanSession& session, TRead read) {
  py::ssize_t side = 0;
  // The side and the cells are read under one hold of the lock, so they belong together. No Python
  // object may be made in there, hence the plain vector.
  std::vector<TValue> values = session.Read([&](const TOcean& ocean) {
    side = ocean.FieldSize();
    std::vector<TValue> copied;
    copied.reserve(static_cast<std::size_t>(side * side));
    // The interior has indices 1 to side while the array counts from 0: with a side of 72 the
    // element [0, 5] is the sixth value copied and comes from column 6, row 1. read takes the
    // column first; swapped, the board would come out transposed.
    for (int row = 1; row <= side; ++row)
      for (int column = 1; column <= side; ++column) copied.push_back(read(ocean, column, row));
    return copied;
  });
  py::array array = OwnedArray(std::move(values), {side, side});
  // The array is a copy, so a write to it would never reach the ocean; with the flag cleared NumPy
  // refuses one.
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

py::array Fish(TOceanSession& session) {
  return Interior<std::uint8_t>(
      session, [](const TOcean& ocean, int i, int j) { return ocean.Cells()[i][j].FishOld; });
}

py::array Sharks(TOceanSession& session) {
  return Interior<std::uint8_t>(
      session, [](const TOcean& ocean, int i, int j) { return ocean.Cells()[i][j].SharkOld; });
}

py::array Hunger(TOceanSession& session) {
  return Interior<std::int32_t>(
      session, [](const TOcean& ocean, int i, int j) { return ocean.Hunger()[i][j]; });
}

py::tuple Census(TOceanSession& session) {
  const TOceanCensus census = session.Census();
  return py::make_tuple(census.Fish, census.Sharks);
}

// Each property takes the ocean's lock for itself. While another thread steps the ocean, fish and
// sharks read one after the other may show different chronons, and each read of an array copies
// the whole board.
void BindState(py::class_<TOceanSession>& ocean) {
  ocean.def_property_readonly("chronon", &TOceanSession::Chronon,
                              "The chronon the ocean stands at; 1 when seeded.");
  ocean.def_property_readonly("census", &Census,
                              "(fish, sharks) as the window's counters would show them now; a "
                              "cell with a fish and a shark counts as a fish.");
  ocean.def_property_readonly("fish", &Fish, "The fish's breeding counters, [row, column].");
  ocean.def_property_readonly("sharks", &Sharks, "The sharks' breeding counters, [row, column].");
  ocean.def_property_readonly("hunger", &Hunger, "The sharks' hunger, [row, column].");
}

// The subclass of OSError that Python's own file functions raise for the errno
// (FileNotFoundError, PermissionError, ...).
[[noreturn]] void RaiseOSError(int error, const std::string& message, const std::string& path) {
  // OSError picks the subclass by the errno as it is called, so the type to raise is read from the
  // object it returned: errno 2 gives a FileNotFoundError.
  py::object exception = py::module_::import("builtins").attr("OSError")(error, message, path);
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exception.ptr())), exception.ptr());
  throw py::error_already_set();
}

void Save(TOceanSession& session, const py::object& pathArgument) {
  const std::string path = PathArgument(pathArgument, "path");
  // The lock is held only while the snapshot is taken. The file is written afterwards, so other
  // threads may step the ocean meanwhile, and the file keeps the chronon of this moment.
  TSnapshot snapshot = session.Snapshot();
  try {
    WithoutGil([&] { SaveSnapshot(path, snapshot); });
  } catch (const TFileError& error) {
    RaiseOSError(error.Error, error.what(), path);
  }
}

std::unique_ptr<TOceanSession> Load(const py::object& pathArgument) {
  const std::string path = PathArgument(pathArgument, "path");
  try {
    return std::make_unique<TOceanSession>(WithoutGil([&] { return OpenSnapshot(path); }));
  } catch (const TSnapshotError& error) {
    // A file that cannot be read at all is an OSError, as open() raises; one that is no valid
    // snapshot a ValueError.
    if (error.Error == 0) throw py::value_error(error.what());
    RaiseOSError(error.Error, std::strerror(error.Error), path);
  }
}

void BindKeeping(py::class_<TOceanSession>& ocean) {
  ocean.def("save", &Save, py::arg("path"),
            "Keeps the whole ocean in a snapshot file (.npz), written whole or not at all.");
  ocean.def_static("load", &Load, py::arg("path"),
                   "The ocean a snapshot file keeps, going on exactly where it was saved. A file "
                   "that is no valid snapshot raises ValueError saying what is wrong.");
  ocean.def(py::pickle(
      [](TOceanSession& session) {
        const TSnapshot snapshot = session.Snapshot();
        return py::bytes(WithoutGil([&] { return EncodeSnapshot(snapshot); }));
      },
      [](const py::bytes& state) {
        // The bytes are copied while the GIL is held, as the decoding must not touch a Python
        // object.
        const std::string bytes = state;
        try {
          return std::make_unique<TOceanSession>(WithoutGil([&] { return DecodeSnapshot(bytes); }));
        } catch (const TSnapshotError& error) {
          throw py::value_error(std::string("a pickled Ocean is damaged: ") + error.what());
        }
      }));
}

} // namespace

void BindOcean(py::module_& module) {
  py::class_<TOceanSession> ocean(module, "Ocean", OceanDoc);
  ocean.def(py::init(&NewSession), py::arg("seed"), py::arg("settings") = py::none());
  ocean.def("step", &Step, py::arg("n") = 1,
            "Makes n board updates with a step, as the window's step command does, and returns "
            "their census rows as run() does.");
  BindState(ocean);
  BindKeeping(ocean);
  ocean.def_property(
      "settings", &TOceanSession::Settings,
      [](TOceanSession& s, const py::object& value) {
        // SettingsArgument reads None as the defaults, which suits the constructor; here it would
        // silently replace the ocean's settings by them.
        if (value.is_none()) throw py::type_error("settings must be a nerim.Settings, not None");
        s.SetSettings(SettingsArgument(value, "settings"));
      },
      "The settings the next step uses; a new Settings may be set between steps, as the window's "
      "fields may be changed during a run. The shares and the size act only when an ocean is "
      "seeded.");
}
