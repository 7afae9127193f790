#pragma once

namespace pf {

// Asks the app to end. The frame loop sees the request, runs the quit handlers and exits.
class QuitService {
public:
    virtual ~QuitService() = default;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
};

}  // namespace pf
