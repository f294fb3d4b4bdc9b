/*
 * Formats and writes log lines under one global threshold. An ofLog object either writes at
 * construction or collects streamed text and writes it as one line when it is destroyed.
 */
#include "ofLog.h"

#include <cstdio>

namespace {
ofLogLevel currentThreshold = OF_LOG_NOTICE;
}

std::string ofGetLogLevelName(ofLogLevel level) {
    switch (level) {
    case OF_LOG_VERBOSE: return "verbose";
    case OF_LOG_NOTICE: return "notice ";
    case OF_LOG_WARNING: return "warning";
    case OF_LOG_ERROR: return " error ";
    case OF_LOG_FATAL_ERROR: return " fatal ";
    case OF_LOG_SILENT: return "silent ";
    }
    return "unknown";
}

void ofSetLogLevel(ofLogLevel level) { currentThreshold = level; }
ofLogLevel ofGetLogLevel() { return currentThreshold; }

void ofLogLine(ofLogLevel level, const std::string& module, const std::string& message) {
    // Relies on the enum order: with the threshold at warning, verbose and notice are dropped.
    // Silent is never written, whatever the threshold.
    if (level < currentThreshold || level == OF_LOG_SILENT) return;
    std::string line = "[" + ofGetLogLevelName(level) + "] ";
    if (!module.empty()) line += module + ": ";
    line += message;
    line += '\n';
    // Each line is flushed at once so that stdout and stderr lines keep their order on a shared
    // console.
    FILE* stream = level >= OF_LOG_ERROR ? stderr : stdout;
    std::fputs(line.c_str(), stream);
    std::fflush(stream);
}

ofLog::ofLog() : ofLog(OF_LOG_NOTICE) {}
ofLog::ofLog(ofLogLevel level) : level_(level), pending_(true) {}
// Marked not pending so the destructor does not write the line a second time.
ofLog::ofLog(ofLogLevel level, const std::string& message) : level_(level), pending_(false) {
    ofLogLine(level, "", message);
}
ofLog::ofLog(ofLogLevel level, std::string module, bool)
    : level_(level), module_(std::move(module)), pending_(true) {}

ofLog::~ofLog() {
    if (pending_) ofLogLine(level_, module_, message_.str());
}
