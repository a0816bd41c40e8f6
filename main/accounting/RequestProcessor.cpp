#include "RequestProcessor.h"

namespace {
RequestProcessorFactory &factoryInUse() {
    static RequestProcessorFactory factory;
    return factory;
}
} // namespace

RequestProcessor::~RequestProcessor() = default;

void SetRequestProcessorFactory(RequestProcessorFactory factory) {
    factoryInUse() = std::move(factory);
}

RequestProcessorFactory CurrentRequestProcessorFactory() {
    return factoryInUse();
}

std::unique_ptr<RequestProcessor> CreateRequestProcessor() {
    const RequestProcessorFactory &factory = factoryInUse();
    return factory ? factory() : nullptr;
}

ScopedRequestProcessorFactory::ScopedRequestProcessorFactory(RequestProcessorFactory factory)
    : m_previous(CurrentRequestProcessorFactory()) {
    SetRequestProcessorFactory(std::move(factory));
}

ScopedRequestProcessorFactory::~ScopedRequestProcessorFactory() {
    SetRequestProcessorFactory(std::move(m_previous));
}
