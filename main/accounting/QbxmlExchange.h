#pragma once

#include "RequestProcessor.h"
#include "XMLBuilder.h"
#include "XmlTree.h"

#include "Money.h"

#include <QList>
#include <QString>

#include <optional>

// The exchange with the accounting package: the request envelope, one request sent over a
// connection and a session of its own, and the common reading of answers. No widgets: what is
// to be said comes back as an ExchangeMessage, and the window shows it (ExchangeMessages.h).

// A box for the window to show.
struct ExchangeMessage {
    enum class Icon { None, Exclamation };
    enum class Buttons { Ok, OkCancel, YesNo };
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;

    bool isEmpty() const { return text.isEmpty() && title.isEmpty(); }
};

// The head and the end of every request: the declaration, the document type, QBXML and
// QBXMLMsgsRq (onError="stopOnError"); the request element then stands two levels in.
inline const QString kQbxmlDocumentType =
    QStringLiteral("<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >");
void StartRequest(XMLBuilder &builder);
void EndRequest(XMLBuilder &builder);

// When the normal pointer comes back, in the windows whose box would otherwise wait under the
// hourglass.
enum class PointerRestore { BeforeMessage, AfterMessage };

// How one exchange window's sending behaves when the package cannot be reached.
struct ExchangeWindow {
    bool marksBreak = true; // the session ticket then holds kBreakMarker, which the window tests
    PointerRestore pointer = PointerRestore::BeforeMessage;
    bool closes = false; // the window closes itself after the box
};

namespace ExchangeWindows {
inline constexpr ExchangeWindow Customers{true, PointerRestore::BeforeMessage, false};
inline constexpr ExchangeWindow Vendors{true, PointerRestore::BeforeMessage, true};
inline constexpr ExchangeWindow Employees{true, PointerRestore::BeforeMessage, false};
inline constexpr ExchangeWindow Terms{true, PointerRestore::BeforeMessage, true};
// The payables window's box would otherwise stand under the hourglass: it gets the pointer back
// first, like the import windows.
inline constexpr ExchangeWindow Payables{false, PointerRestore::BeforeMessage, false};
inline constexpr ExchangeWindow Invoice{false, PointerRestore::AfterMessage, false};
} // namespace ExchangeWindows

inline const QString kBreakMarker = QStringLiteral("break");

// The box of a package that cannot be reached.
ExchangeMessage PackageNotOpenMessage();

enum class ExchangeOutcome {
    Answered,    // the package answered; the answer is in responseText
    Unreachable, // no session could be begun (the package is not running or has no company file open)
    NoAnswer,    // a session was begun but the package gave no answer
    NotSent,     // the builder failed or holds no whole request: nothing went to the package
};

struct SendResult {
    ExchangeOutcome outcome = ExchangeOutcome::NotSent;
    ExchangeMessage message; // the one box to show; empty when there is nothing to say
    PointerRestore pointer = PointerRestore::BeforeMessage;
    bool closeWindow = false;
};

// One window's exchange state (request text, answer text, session ticket) and its sending.
class QbxmlExchange {
public:
    explicit QbxmlExchange(ExchangeWindow window);

    // Sends the builder's request: opens a connection, begins a session, has the request
    // processed, ends the session and closes the connection, with a new processor. A session
    // begun is always ended and a connection opened always closed, whatever failed between.
    // The answer text is kept, not looked at.
    // - No session begun: Unreachable; the not-open box; request and answer texts emptied; the
    //   ticket holds kBreakMarker in the windows that mark it; closeWindow as the window's row says.
    // - A session but no answer: NoAnswer; one "Error" box with the package's reason.
    // - A builder that failed or is not a whole request: NotSent, an "Error" box; nothing is sent.
    SendResult SendRequest(const XMLBuilder &request);

    const QString &requestText() const { return m_request; }
    const QString &responseText() const { return m_response; }
    const QString &ticket() const { return m_ticket; }
    // The windows also keep markers of their own in the texts.
    void setRequestText(const QString &text) { m_request = text; }
    void setResponseText(const QString &text) { m_response = text; }
    void setTicket(const QString &ticket) { m_ticket = ticket; }
    bool ticketIsBreak() const { return m_ticket == kBreakMarker; }
    // Empties the three texts, as a window does when it opens.
    void clear();

    ExchangeWindow window() const { return m_window; }

private:
    ExchangeWindow m_window;
    QString m_request;
    QString m_response;
    QString m_ticket;
};

// ----- Numbers in requests -----

// The package's text of an amount: plain, '.' and no grouping, with 2 decimals, or 4 when it has
// more than 2.
QString PackageAmount(Money amount);
// The package's text of a quantity: 2 decimals, '.' and no grouping.
QString PackageQuantity(double quantity);

// ----- Reading answers -----

// One response element (the request's name ending in Rs) with its three status attributes, each
// empty when the element lacks it (hasStatus says whether all three are there).
struct ResponseElement {
    XmlElement element;
    QString statusCode;
    QString statusSeverity;
    QString statusMessage;
    bool hasStatus = false; // all three attributes are there

    bool succeeded() const { return statusCode == QLatin1String("0"); }
};

// The response elements of that name in an answer, in document order; nullopt when the answer is
// not well-formed XML (an empty answer included).
std::optional<QList<ResponseElement>> ReadResponseElements(const QString &answer, QStringView responseName);

// Titles of the package's own words.
inline const QString kWarningTitle = QStringLiteral("Warning from QuickBooks");
inline const QString kErrorFromPackageTitle = QStringLiteral("Error from QuickBooks");
inline const QString kErrorTitle = QStringLiteral("Error");

// The package's status codes this system acts on.
inline const QString kNameInUseCode = QStringLiteral("3100");
inline const QString kInvalidReferenceCode = QStringLiteral("3140");
inline const QString kNoLinesCode = QStringLiteral("3180");
