#pragma once
// Console logging: "[level  ] module: message", error and fatal to stderr.
#include <sstream>
#include <string>

enum ofLogLevel {
    OF_LOG_VERBOSE,
    OF_LOG_NOTICE,
    OF_LOG_WARNING,
    OF_LOG_ERROR,
    OF_LOG_FATAL_ERROR,
    OF_LOG_SILENT
};

// The bracketed, seven-character name of a level ("notice ", " error ", ...).
std::string ofGetLogLevelName(ofLogLevel level);

// Lines below this level are dropped; notice by default.
void ofSetLogLevel(ofLogLevel level);
ofLogLevel ofGetLogLevel();

// Writes one finished line; the module is left out when empty.
void ofLogLine(ofLogLevel level, const std::string& module, const std::string& message);

// ofLog(level, message) writes at once; ofLog(level) << ... and the named
// forms below collect a stream and write one line when they go out of scope.
class ofLog {
public:
    ofLog();
    explicit ofLog(ofLogLevel level);
    ofLog(ofLogLevel level, const std::string& message);
    ofLog(const ofLog&) = delete;
    ofLog& operator=(const ofLog&) = delete;
    virtual ~ofLog();

    template <class T> ofLog& operator<<(const T& value) {
        message_ << value;
        return *this;
    }

protected:
    ofLog(ofLogLevel level, std::string module, bool);

private:
    ofLogLevel level_;
    std::string module_;
    std::ostringstream message_;
    bool pending_;
};

#define OF_NAMED_LOG(cls, level)                                              \
    class cls : public ofLog {                                                \
    public:                                                                   \
        explicit cls(const std::string& module = "") : ofLog(level, module, true) {} \
        cls(const std::string& module, const std::string& message)            \
            : ofLog(level, module, true) { *this << message; }                \
    };

OF_NAMED_LOG(ofLogVerbose, OF_LOG_VERBOSE)
OF_NAMED_LOG(ofLogNotice, OF_LOG_NOTICE)
OF_NAMED_LOG(ofLogWarning, OF_LOG_WARNING)
OF_NAMED_LOG(ofLogError, OF_LOG_ERROR)
OF_NAMED_LOG(ofLogFatalError, OF_LOG_FATAL_ERROR)
#undef OF_NAMED_LOG
