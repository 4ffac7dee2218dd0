// A one-node Slurm cluster of its own on this machine, for as long as the object lives, made of
// Debian's packages without systemd: munged with a key and a socket of its own, slurmctld and
// slurmd with a private slurm.conf (one node, the machine's short host name, 2 CPUs,
// proctrack/linuxproc, task/none, no accounting) on free ports of the loopback, and the state,
// spool, log and pid files in a temporary folder. Client commands reach it through SLURM_CONF.
#pragma once

#include "Processes.h"

#include <memory>
#include <string>
#include <vector>

class TSlurmCluster {
public:
  // Empty when this machine can run the cluster; otherwise why not.
  static std::string WhyNotHere();

  // Starts the daemons and waits until the node takes jobs. Throws std::runtime_error with the
  // daemons' logs when the cluster does not come up; whatever was started is stopped again.
  TSlurmCluster();
  // Stops every daemon it started, by pid, and every process the jobs left, and removes the folder.
  ~TSlurmCluster();
  TSlurmCluster(const TSlurmCluster&) = delete; // one owner stops the daemons
  TSlurmCluster& operator=(const TSlurmCluster&) = delete;

  // SLURM_CONF=…, for the client commands.
  std::string ConfigurationVariable() const;
  // The daemons' logs, for a failure message.
  std::string Logs() const;

private:
  void Start();
  void Stop();
  void WaitForIdleNode();

  std::string FRoot;
  std::string FNode;
  std::vector<std::unique_ptr<TChild>> FDaemons; // in the order they were started
};
