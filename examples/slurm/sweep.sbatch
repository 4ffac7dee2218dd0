#!/bin/bash
# A nerim-batch sweep on a Slurm cluster: each task of a job array runs one shard of the sweep,
# and a job that depends on the array merges the shards into the sweep's CSV, byte for byte the
# CSV that the whole sweep writes on one machine. Submit both from the directory that is to hold
# the results (the jobs start there):
#
#   export NERIM_SWEEP="--seed 1 --chronons 500 --runs 3 fish-breed=3..5 starve=2..3"
#   shards=$(sbatch --parsable --array=0-3 sweep.sbatch)
#   sbatch --dependency="afterany:$shards" sweep.sbatch merge
#
# The array's size is the number of shards: --array=0-(N-1). The merge runs whatever became of
# the tasks; when some failed, its log (slurm-JOBID.out) lists the missing runs by shard and it
# exits with 1. Run such a shard, say 2 of 4, again and merge anew:
#
#   sbatch --wait --export=ALL,NERIM_SHARD=2/4 sweep.sbatch
#   sbatch sweep.sbatch merge
#
# A task run again, or requeued after a preemption, goes on from the journal that nerim-batch
# keeps beside its shard and runs only the runs that are missing.
#
# Settings, from the environment that sbatch hands on to the jobs:
#   NERIM_SWEEP       the sweep's arguments, as nerim-batch sweep takes them (default: the study
#                     below, 100,000 runs of 10,000 chronons)
#   NERIM_BATCH       the program (default: nerim-batch, found on PATH)
#   NERIM_SHARD       K/N: run that shard, rather than the one the array task stands for;
#                     auto/N: the shard whose K is the array task's id, for an array with a step
#                     or gaps, such as the failed shards 1 and 3 of 4 run again:
#                       sbatch --array=1,3 --export=ALL,NERIM_SHARD=auto/4 sweep.sbatch
#   NERIM_SHARDS_DIR  where the shards go (default: shards)
#   NERIM_CSV         the merged CSV (default: sweep.csv)
#
#SBATCH --job-name=nerim-sweep
#SBATCH --cpus-per-task=1
set -euo pipefail

batch=${NERIM_BATCH:-nerim-batch}
shards_dir=${NERIM_SHARDS_DIR:-shards}
csv=${NERIM_CSV:-sweep.csv}
read -r -a sweep <<<"${NERIM_SWEEP:---seed 1 --chronons 10000 --runs 10 fish-share=10..55:5 shark-share=1..10 fish-breed=2..11 shark-breed=3..12}"

if [[ ${1:-} == merge ]]; then
  shopt -s nullglob
  shards=("$shards_dir"/shard-*.csv)
  if [[ ${#shards[@]} -eq 0 ]]; then
    echo "sweep.sbatch: no shard in $shards_dir to merge" >&2
    exit 1
  fi
  exec "$batch" merge --csv "$csv" "${shards[@]}"
fi

# The shard: the one named (K/N, or auto/N for an array with a step or gaps, whose task ids are
# the shards' K), or the array task's own, which nerim-batch reads from Slurm's variables. The
# file is named after the shard it holds, so that a shard run again replaces what it left and no
# two tasks write one file; nerim-batch checks the shard itself and refuses a wrong one.
if [[ -n ${NERIM_SHARD:-} ]]; then
  shard=$NERIM_SHARD
elif [[ -n ${SLURM_ARRAY_TASK_ID:-} ]]; then
  shard=auto
else
  echo "sweep.sbatch: not an array task; submit with --array=0-(N-1) or set NERIM_SHARD=K/N" >&2
  exit 2
fi
case $shard in
  auto)
    first=${SLURM_ARRAY_TASK_MIN:-0}
    index=$((SLURM_ARRAY_TASK_ID - first))
    count=${SLURM_ARRAY_TASK_COUNT:-$((${SLURM_ARRAY_TASK_MAX:-$first} - first + 1))}
    ;;
  auto/*)
    index=${SLURM_ARRAY_TASK_ID:-}
    count=${shard#auto/}
    ;;
  *)
    index=${shard%%/*}
    count=${shard#*/}
    ;;
esac
mkdir -p "$shards_dir"
exec "$batch" sweep "${sweep[@]}" --shard "$shard" --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  --csv "$shards_dir/shard-$index-of-$count.csv"
