#pragma once
// The set and lap nodes of the uploaded workout document: a "span" for every set
// (Interval), for every length (Length) and for the pause after every set but the last
// (Rest). The pool builder spreads a set evenly over its lengths; the heart-rate builder
// writes each length from its own lap record and treats sets without distance as rests.
// Both read the log at its place afresh and change nothing.

#include "model/Store.h"

#include <QString>
#include <QXmlStreamWriter>

namespace lanewise::workout {

// The units the nodes are measured in: scores (swolf, stroke rate) in the units shown, and
// distances and speeds in metres where the document says meters whatever is shown.
struct NodeUnits {
    bool metric = true;
    bool distancesInMetres = true;

    static NodeUnits shown(bool metric) { return {metric, metric}; }
};

// Writes the nodes of the log at the place into an open document. A missing log, or one
// without sets, writes nothing.
void writeSetAndLapDetailsiwimLWP(QXmlStreamWriter& xml, const Store& store, const LogPlace& place,
                                  const NodeUnits& units);
void writeSetAndLapDetailsiwimHR(QXmlStreamWriter& xml, const Store& store, const LogPlace& place,
                                 const NodeUnits& units);

// The same nodes as one text, in the units shown.
QString SetAndLapDetailsiwimLWP(const Store& store, const LogPlace& place, bool metric);
QString SetAndLapDetailsiwimHR(const Store& store, const LogPlace& place, bool metric);

// The builder the documents use: the heart-rate builder when set 1 holds a lap record.
void writeSetAndLapDetails(QXmlStreamWriter& xml, const Store& store, const LogPlace& place,
                           const NodeUnits& units);

}  // namespace lanewise::workout
