#pragma once

#include <string>

namespace drainage::layout {

// While one lives, GDAL's own messages are kept rather than printed, the last
// error's text at hand for ours; GDAL's drivers are registered on the first.
class GdalMessages {
public:
    GdalMessages();
    ~GdalMessages();
    GdalMessages(const GdalMessages&) = delete;
    GdalMessages& operator=(const GdalMessages&) = delete;

    // GDAL's last error, as ": its text", or nothing when it said nothing.
    std::string LastError() const;

private:
    std::string last_;
    friend void KeepMessage(void*, const std::string&);
};

} // namespace drainage::layout
