/*
 * Switches the design window's units box over the worked job and reads back, as text, what the
 * form's boxes and the runs' table then show. Each switch waits until the network is worked out
 * again, since computed cells are read straight after it. The US figures are the fixed point:
 * undoing the switch or choosing US again must give them back digit for digit, so rounding left by
 * a conversion there and back would fail the comparison.
 */
#include "DesignFixture.hpp"
#include "job/JobFile.hpp"

#include <QComboBox>
#include <QLineEdit>

namespace {

class DesignUnits : public DesignFixture {
protected:
    // Qt emits activated only for a user's own choice, not for setCurrentIndex, so the signal is
    // emitted by hand to stand for the user picking the item.
    void Choose(const char* system) {
        auto* units = Control<QComboBox>("fld_job_units");
        units->setCurrentIndex(units->findText(QString::fromLatin1(system)));
        emit units->activated(units->currentIndex());
        // The wait keeps the event loop turning, so that a calculation finishing on another thread
        // can be delivered; it gives up after 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!Runs().Calculating(), 60000);
    }
    QString Box(const char* name) const { return Control<QLineEdit>(name)->text(); }
    QString UnitsShown() const { return Control<QComboBox>("fld_job_units")->currentText(); }

    // The worked job's figures as it was typed, in US units.
    void ExpectUs() {
        EXPECT_EQ(UnitsShown(), QStringLiteral("us"));
        EXPECT_EQ(Box("fld_design_dc"), QStringLiteral("0.375"));
        EXPECT_EQ(Box("fld_design_min_velocity"), QStringLiteral("0.5"));
        EXPECT_EQ(Box("fld_design_diameters"), QStringLiteral("4, 5, 6, 8, 10, 12"));
        EXPECT_EQ(Box("fld_soil_k"), QStringLiteral("0.8"));
        EXPECT_EQ(Box("fld_soil_drain_depth"), QStringLiteral("3.5"));
        EXPECT_EQ(Box("fld_soil_drain_radius"), QStringLiteral("0.2"));
        EXPECT_EQ(Box("fld_design_sediment"), QStringLiteral("0"));
        EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("length")), QStringLiteral("660"));
        EXPECT_EQ(Cell(QStringLiteral("P1"), QStringLiteral("area")), QStringLiteral("2.5"));
        EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("spacing")), QStringLiteral("soil"));
        EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("slope")), QStringLiteral("0.15"));
    }
};

TEST_F(DesignUnits, AUsJobSwitchedToSiIsConvertedAndBackAsItWasTyped) {
    OpenWorkedJob();
    ExpectUs();
    // The computed diameter's column carries its unit in its name, so the same cell is read as
    // diameter_in here and as diameter_mm after the switch.
    const QString usDiameter = Cell(QStringLiteral("M1"), QStringLiteral("diameter_in"));
    ASSERT_EQ(usDiameter, QStringLiteral("6"));
    Choose("si");
    // By the exact factors: 25.4 mm an inch, 0.3048 m a foot, 0.6096 m/day an
    // inch an hour, 0.40468564224 ha an acre.
    EXPECT_EQ(UnitsShown(), QStringLiteral("si"));
    EXPECT_EQ(Box("fld_design_dc"), QStringLiteral("9.525"));
    EXPECT_EQ(Box("fld_design_min_velocity"), QStringLiteral("0.1524"));
    EXPECT_EQ(Box("fld_design_diameters"), QStringLiteral("101.6, 127, 152.4, 203.2, 254, 304.8"));
    EXPECT_EQ(Box("fld_soil_k"), QStringLiteral("0.48768"));
    EXPECT_EQ(Box("fld_soil_drain_depth"), QStringLiteral("1.0668"));
    // The soil's two lengths take different factors: the depth is in feet, 3.5 × 0.3048 = 1.0668
    // m, but the radius in inches, 0.2 × 25.4 = 5.08 mm.
    EXPECT_EQ(Box("fld_soil_drain_radius"), QStringLiteral("5.08"));
    EXPECT_EQ(Box("fld_design_sediment"), QStringLiteral("0"));
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("length")), QStringLiteral("201.168"));
    EXPECT_EQ(Cell(QStringLiteral("P1"), QStringLiteral("area")), QStringLiteral("1.0117141056"));
    // The word "soil" is no figure and a slope reads the same in both systems, so neither cell may
    // change.
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("spacing")), QStringLiteral("soil"));
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("slope")), QStringLiteral("0.15"));
    // The same design: the main still takes 6 inches, now written in mm.
    EXPECT_EQ(Cell(QStringLiteral("M1"), QStringLiteral("diameter_mm")), QStringLiteral("152.4"));
    EXPECT_TRUE(window->Unsaved());

    // One step to undo, and to redo.
    window->UndoStack().undo();
    QTRY_VERIFY_WITH_TIMEOUT(!Runs().Calculating(), 60000);
    // A single undo must bring back the units box, the form and the table together.
    ExpectUs();
    window->UndoStack().redo();
    QTRY_VERIFY_WITH_TIMEOUT(!Runs().Calculating(), 60000);
    EXPECT_EQ(Box("fld_soil_drain_depth"), QStringLiteral("1.0668"));
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("length")), QStringLiteral("201.168"));

    // Saved in SI, the job reads as SI figures; switched back, as typed.
    const QString si = folder.filePath(QStringLiteral("si.toml"));
    // The answer is set beforehand because SaveAs asks for its path while it runs.
    dialogs.plain.AnswerSaveAs(si);
    ASSERT_TRUE(window->SaveAs());
    const drainage::job::Job saved = drainage::job::ReadJobFile(si.toStdString());
    EXPECT_EQ(saved.units, drainage::UnitSystem::Si);
    EXPECT_EQ(saved.design.dc, 9.525);
    ASSERT_TRUE(saved.prices.has_value());
    ASSERT_FALSE(saved.prices->pipe.empty());
    EXPECT_DOUBLE_EQ(saved.prices->pipe.front().diameter, 101.6);
    // A price per length is divided by the factor where a length is multiplied: 0.62 a foot
    // becomes about 2.034 a metre.
    EXPECT_DOUBLE_EQ(saved.prices->pipe.front().price, 0.62 / 0.3048);
    Choose("us");
    ExpectUs();
}

TEST_F(DesignUnits, ARunsOwnListOfDiametersIsConvertedBetweenItsSeparators) {
    OpenWorkedJob();
    Edit(QStringLiteral("A1"), QStringLiteral("diameter"), QStringLiteral("5"));
    Edit(QStringLiteral("A2"), QStringLiteral("diameter"), QStringLiteral("not yet"));
    // A1's spacing was "soil"; a figure is put there so that the switch has something to convert:
    // 62 × 0.3048 = 18.8976.
    Runs().SetCells(QStringLiteral("lists"),
                    {{Runs().index(RowOf(QStringLiteral("A1")), Column(QStringLiteral("spacing"))),
                      QStringLiteral("62")}});
    Choose("si");
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("diameter")), QStringLiteral("127"));
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("spacing")), QStringLiteral("18.8976"));
    // What is not a figure is left for the network to mark, as typed.
    EXPECT_EQ(Cell(QStringLiteral("A2"), QStringLiteral("diameter")), QStringLiteral("not yet"));
    Choose("us");
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("diameter")), QStringLiteral("5"));
    EXPECT_EQ(Cell(QStringLiteral("A1"), QStringLiteral("spacing")), QStringLiteral("62"));
}

TEST_F(DesignUnits, ChoosingTheUnitsShownChangesNothing) {
    OpenWorkedJob();
    // Counted before the choice, so the test holds whatever number of steps opening the job
    // leaves.
    const int steps = window->UndoStack().count();
    Choose("us");
    EXPECT_EQ(window->UndoStack().count(), steps);
    ExpectUs();
    EXPECT_FALSE(window->Unsaved());
}

} // namespace
