/*
 * Keeps the text of GDAL's latest failure while an object lives: the constructor registers the
 * drivers once and pushes a handler, and the destructor pops it, so objects must end in reverse
 * order of creation.
 */
#include "layout/GdalMessages.hpp"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace drainage::layout {

void KeepMessage(void* messages, const std::string& text) {
    static_cast<GdalMessages*>(messages)->last_ = text;
}

namespace {

void CPL_STDCALL Keep(CPLErr level, CPLErrorNum, const char* text) {
    // Warnings are dropped, and a later failure replaces an earlier one.
    if (level >= CE_Failure && text != nullptr) {
        KeepMessage(CPLGetErrorHandlerUserData(), text);
    }
}

} // namespace

GdalMessages::GdalMessages() {
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
    CPLPushErrorHandlerEx(Keep, this);
}

GdalMessages::~GdalMessages() {
    CPLPopErrorHandler();
}

std::string GdalMessages::LastError() const {
    return last_.empty() ? std::string() : ": " + last_;
}

} // namespace drainage::layout
