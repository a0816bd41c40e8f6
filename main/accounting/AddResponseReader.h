#pragma once

#include "QbxmlExchange.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// The reading of an add answer that the export windows share: one step for each response
// element, in document order, which the window follows (FollowAddReading) showing the boxes.

// What the reading gives its caller.
enum class AddResult {
    NotAdded = 0, // an error answer the user went on from, or an answer that could not be read
    GoOn = 1,     // every element a success, a warning or of another severity
    Stop = 2,     // the user chose Cancel: stop the export
};

struct AddStep {
    enum class Kind {
        Added,        // statusCode 0: the window's added flag is set
        Warning,      // a box with the package's words; on we go
        NameInUse,    // the name is taken (3100): the question whether to go on (OK, Cancel)
        PackageError, // another error: the package's words, OK going on, Cancel stopping
        Failure,      // the answer cannot be read on: an "Error" box, and the reading ends
    };
    Kind kind = Kind::Added;
    ExchangeMessage message; // empty for Added
};

struct AddReading {
    bool readable = false; // false: not well-formed (empty included); nothing to show, not added
    QList<AddStep> steps;  // ends at the first Failure, if any
};

// The lead-in of the name-in-use question in each window, and its title in all of them.
inline const QString kCompanyLeadIn = QStringLiteral("The company ");
inline const QString kEmployeeLeadIn = QStringLiteral("The employee ");
inline const QString kTermLeadIn = QStringLiteral("The term ");
inline const QString kAlreadyExistsTitle = QStringLiteral("Company already exists");

// Reads the answer to an add request whose response elements are called responseName. The name
// in the question is the package's message from its 11th character up to the next double quote;
// a message without one there cannot be read on.
AddReading ReadAddResponse(const QString &answer, QStringView responseName, const QString &leadIn);

struct AddOutcome {
    AddResult result = AddResult::NotAdded;
    bool added = false; // an element visited said 0
    // Whether the caller may mark its record sent: an element visited said 0, a warning, or that
    // the name is in use (the package has the record already, whatever the user answered).
    bool marksSent = false;
};

// Follows the steps: show is called for each box in turn and returns true for OK. A Cancel on a
// question ends the reading at once (the later elements are not visited).
AddOutcome FollowAddReading(const AddReading &reading,
                            const std::function<bool(const ExchangeMessage &)> &show);
