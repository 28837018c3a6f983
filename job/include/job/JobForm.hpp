#pragma once

#include "job/Job.hpp"
#include "job/JobError.hpp"

#include <map>
#include <string>
#include <vector>

// A job as a form's boxes show it, one text a key ("soil.k" -> "0.5"), and a
// job made back from such texts as the job file would read them: a box is
// refused with the file's own message, so that the window and the command
// line cannot judge a figure differently.
namespace drainage::job {

// How a box's text is read: as a text, a number, or a list of numbers written
// with commas between them ("4, 5, 6").
enum class KeyKind { Text, Number, Numbers };

struct KeyText {
    std::string key; // "table.key", as the job file names it
    KeyKind kind = KeyKind::Text;
    std::string text; // empty: the key is left out
};

// A key's box refused: which key, and why ("[soil] k must be a number"),
// without the file and line a form has no use for.
class JobKeyError : public JobError {
public:
    JobKeyError(std::string key, const std::string& what) : JobError(what), key_(std::move(key)) {}
    const std::string& Key() const { return key_; }

private:
    std::string key_;
};

// Every key the job holds, as its box shows it: a text as it is, a number as
// the job file writes it, a list with ", " between its numbers.
std::map<std::string, std::string> JobKeyTexts(const Job& job);

// The job `base` with each key set from its text, or left out where the text
// is empty (a table left with no key goes too), read as its file would be.
// The first key refused raises JobKeyError; a fault no one key holds, plain
// JobError. What the form has no box for (the runs, the prices, the file's
// name) is kept from `base`.
Job JobFromKeyTexts(const Job& base, const std::vector<KeyText>& texts);

} // namespace drainage::job
