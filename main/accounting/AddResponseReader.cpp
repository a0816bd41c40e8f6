#include "AddResponseReader.h"

namespace {
// The message's name starts at its 11th character: the package writes `The name "N" ...`.
constexpr qsizetype kNameStart = 10;

AddStep failure(const QString &why) {
    return {AddStep::Kind::Failure,
            {QStringLiteral("The accounting package's answer could not be read: %1").arg(why), kErrorTitle,
             ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok}};
}
} // namespace

AddReading ReadAddResponse(const QString &answer, QStringView responseName, const QString &leadIn) {
    AddReading reading;
    const std::optional<QList<ResponseElement>> elements = ReadResponseElements(answer, responseName);
    if (!elements)
        return reading;
    reading.readable = true;
    for (const ResponseElement &element : *elements) {
        if (!element.hasStatus) {
            reading.steps.append(
                failure(QStringLiteral("an element %1 lacks its status.").arg(responseName.toString())));
            break;
        }
        if (element.succeeded()) {
            reading.steps.append({AddStep::Kind::Added, {}});
        } else if (element.statusSeverity == QLatin1String("Warning")) {
            reading.steps.append({AddStep::Kind::Warning,
                                  {element.statusMessage, kWarningTitle, ExchangeMessage::Icon::Exclamation,
                                   ExchangeMessage::Buttons::Ok}});
        } else if (element.statusSeverity == QLatin1String("Error") && element.statusCode == kNameInUseCode) {
            const qsizetype end = element.statusMessage.indexOf(u'"', kNameStart);
            if (element.statusMessage.size() <= kNameStart || end < 0) {
                reading.steps.append(failure(QStringLiteral("its message names no record.")));
                break;
            }
            const QString name = element.statusMessage.mid(kNameStart, end - kNameStart);
            reading.steps.append(
                {AddStep::Kind::NameInUse,
                 {leadIn + name +
                      QStringLiteral(" already exists in Quickbooks and will not be added. Continue?"),
                  kAlreadyExistsTitle, ExchangeMessage::Icon::None, ExchangeMessage::Buttons::OkCancel}});
        } else if (element.statusSeverity == QLatin1String("Error")) {
            reading.steps.append({AddStep::Kind::PackageError,
                                  {element.statusMessage, kErrorFromPackageTitle,
                                   ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::OkCancel}});
        }
        // Any other severity says nothing to act on.
    }
    return reading;
}

AddOutcome FollowAddReading(const AddReading &reading,
                            const std::function<bool(const ExchangeMessage &)> &show) {
    AddOutcome outcome;
    if (!reading.readable)
        return outcome;
    outcome.result = AddResult::GoOn;
    for (const AddStep &step : reading.steps) {
        switch (step.kind) {
        case AddStep::Kind::Added:
            outcome.added = true;
            outcome.marksSent = true;
            break;
        case AddStep::Kind::Warning:
            outcome.marksSent = true;
            show(step.message);
            break;
        case AddStep::Kind::NameInUse:
            outcome.marksSent = true;
            [[fallthrough]];
        case AddStep::Kind::PackageError:
            outcome.result = AddResult::NotAdded;
            if (!show(step.message)) {
                outcome.result = AddResult::Stop;
                return outcome;
            }
            break;
        case AddStep::Kind::Failure:
            show(step.message);
            outcome.result = AddResult::NotAdded;
            return outcome;
        }
    }
    return outcome;
}
