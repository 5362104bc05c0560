#pragma once
// The season's standings as they stand with this race day counted, under the
// champion's artwork when the day belongs to a season.

#include <QFrame>

namespace race::season {
struct DaySeason;
} // namespace race::season

namespace results {

class SeasonPanel : public QFrame
{
    Q_OBJECT
public:
    // The season's title and table; when the season cannot be read, its
    // Czech message in the table's place.
    SeasonPanel(QWidget *parent, const race::season::DaySeason &season);
};

} // namespace results
