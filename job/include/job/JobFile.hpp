#pragma once

#include "job/Job.hpp"

#include <string>
#include <string_view>

// The job file: TOML, with the tables [job], [soil], [design], [network] and
// [prices]. Reading refuses, with a JobError naming the file and line, any
// table or key it does not know, a value of the wrong type, and a key a table
// needs that it lacks; a key a step can do without takes the command line's
// default. Writing gives a file that reads back to the same job.
namespace drainage::job {

// Reads a job from its text; `fileName` is how messages name it.
Job ReadJob(std::string_view text, std::string_view fileName);

// Reads the job file at `path`, naming it in messages by its last component.
// Raises JobError when it cannot be read.
Job ReadJobFile(const std::string& path);

// The job as a job file's text: every table the job has, each key it holds,
// in a fixed order; ReadJob gives the job back (its keyLines aside).
std::string JobText(const Job& job);

// Writes the job file at `path` so that it appears whole or not at all
// (OutputFile). Raises FileError when it cannot.
void SaveJob(const std::string& path, const Job& job);

// The runs file's path as the job names it, relative to the job file's folder
// (an absolute path is kept as it is).
std::string RunsPath(const std::string& jobPath, const std::string& runs);

} // namespace drainage::job
