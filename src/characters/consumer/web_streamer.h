#pragma once

#include <string>

namespace Kivra::Stage::SDK {

/// What the skeleton consumer knows of the component that streams its persons to the web, which stands above it.
class IWebStreamer {
public:
    virtual ~IWebStreamer() = default;

    virtual const std::string& GetHostUri() const = 0;
    virtual void SetHostUri(std::string host) = 0;
};

}  // namespace Kivra::Stage::SDK
