// Service reports and deletes through the panel window, not connected: the request records
// (Public_Server_Data) and the six rows an operator sees, in one table.
#include "tests/velmora/window/PanelTestSupport.h"

namespace {

using namespace paneltest;

// A step: a report (mic, flags) or, with mic < 0, a click on delete button -mic - 1.
struct Step {
    // A delete is stored as a negative number, shifted by one so that row 0 differs from
    // microphone 0: row 0 is -1, row 1 is -2.
    int mic;
    int flags;
};
Step del(int row) {
    return {-row - 1, 0};
}

struct RowCase {
    const char* name;
    std::vector<Step> steps;
    // Every record, also those past the sixth, which have no row to show them.
    std::vector<std::string> list;  // recordText of each record
    std::vector<std::string> rows;  // rowsText, the six rows
    // In the order of the queue. With no link open nothing sends them, so they stay there to be
    // compared.
    std::vector<BYTE> clears;       // microphones whose clears wait
};

// Must stay above kCases, which copies it: globals of one file are initialised in the order they
// are written.
const std::vector<std::string> kNoRows(6);

std::vector<std::string> rows(std::initializer_list<std::string> shown) {
    std::vector<std::string> out(shown);
    // Pads with "" for hidden rows, so a case names only the rows it expects to see.
    out.resize(6);
    return out;
}

// Each case starts from an empty list. In {5, 0x09}, {5, 0x10} the second report marks only pen
// and paper valid, with value 0: the tea value stays 1 but its valid mark goes, giving 5:100/010,
// and the row still shows T. A record goes once its last value is 0, as after 0x08.
const RowCase kCases[] = {
    {"0x09 adds tea", {{5, 0x09}}, {"5:100/100"}, rows({"MIC105 T-- x"}), {}},
    {"then 0x08 removes it", {{5, 0x09}, {5, 0x08}}, {}, kNoRows, {}},
    {"0x10 keeps the tea and the record",
     {{5, 0x09}, {5, 0x10}},
     {"5:100/010"},
     rows({"MIC105 T-- x"}),
     {}},
    {"0x07 (values without valid bits) is ignored", {{5, 0x07}}, {}, kNoRows, {}},
    {"0x07 leaves a record as it was",
     {{5, 0x09}, {5, 0x07}},
     {"5:100/100"},
     rows({"MIC105 T-- x"}),
     {}},
    {"a new microphone with every valid service 0 adds nothing", {{9, 0x38}}, {}, kNoRows, {}},
    {"a report changes the shown indicators it marks valid",
     {{13, 0x09}, {13, 0x3A}},
     {"13:010/111"},
     rows({"MIC201 -P- x"}),
     {}},
    {"two services at once", {{40, 0x2D}}, {"40:101/101"}, rows({"MIC404 T-O x"}), {}},
    {"the seventh microphone waits out of view",
     {{1, 0x09}, {2, 0x09}, {3, 0x09}, {4, 0x09}, {5, 0x09}, {6, 0x09}, {7, 0x24}},
     {"1:100/100", "2:100/100", "3:100/100", "4:100/100", "5:100/100", "6:100/100", "7:001/001"},
     {"MIC101 T-- x", "MIC102 T-- x", "MIC103 T-- x", "MIC104 T-- x", "MIC105 T-- x",
      "MIC106 T-- x"},
     {}},
    {"and shows when a shown record is emptied",
     {{1, 0x09}, {2, 0x09}, {3, 0x09}, {4, 0x09}, {5, 0x09}, {6, 0x09}, {7, 0x24}, {3, 0x08}},
     {"1:100/100", "2:100/100", "4:100/100", "5:100/100", "6:100/100", "7:001/001"},
     {"MIC101 T-- x", "MIC102 T-- x", "MIC104 T-- x", "MIC105 T-- x", "MIC106 T-- x",
      "MIC107 --O x"},
     {}},
    {"or deleted",
     {{1, 0x09}, {2, 0x09}, {3, 0x09}, {4, 0x09}, {5, 0x09}, {6, 0x09}, {7, 0x24}, del(0)},
     {"2:100/100", "3:100/100", "4:100/100", "5:100/100", "6:100/100", "7:001/001"},
     {"MIC102 T-- x", "MIC103 T-- x", "MIC104 T-- x", "MIC105 T-- x", "MIC106 T-- x",
      "MIC107 --O x"},
     {1}},
    {"deleting row 1 of 4 moves rows 2 and 3 up",
     {{1, 0x09}, {2, 0x12}, {3, 0x24}, {4, 0x3F}, del(1)},
     {"1:100/100", "3:001/001", "4:111/111"},
     rows({"MIC101 T-- x", "MIC103 --O x", "MIC104 TPO x"}),
     {2}},
    {"a delete of a row without a record does nothing",
     {{1, 0x09}, del(3)},
     {"1:100/100"},
     rows({"MIC101 T-- x"}),
     {}},
};

class RequestRows : public PanelFixture {};

TEST_F(RequestRows, ReportsAndDeletes) {
    for (const RowCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // All cases share one panel, so list, frame state and rows are reset here. The clear queue
        // must be empty too, or the microphone deleted in one case would turn up in the next.
        ServiceRequestList.clear();
        InitServiceFrames();
        dlg->ShowRequestRows(0);
        for (const Step& s : c.steps) {
            if (s.mic < 0)
                clickDelete(-s.mic - 1);
            else
                report(s.mic, s.flags);
        }
        EXPECT_EQ(listText(), c.list);
        EXPECT_EQ(rowsText(*dlg), c.rows);
        EXPECT_EQ(std::vector<BYTE>(ServiceClearQueue.begin(), ServiceClearQueue.end()), c.clears);
    }
}

TEST_F(RequestRows, RecordUpdateKeepsValuesWithoutTheirValidBit) {
    struct Case {
        // -1 and not 0, because 0 is itself a possible flags value.
        int before;  // flags of a first update, -1 for a cleared record
        int flags;
        const char* want;
    } cases[] = {
        {-1, 0x09, "5:100/100"},   {-1, 0x3F, "5:111/111"},   {0x3F, 0x08, "5:011/100"},
        {0x3F, 0x07, "5:111/000"}, {0x3F, 0x30, "5:100/011"}, {0x09, 0xC9, "5:100/100"},
    };
    for (const Case& c : cases) {
        Public_Server_Data r;
        r.Clear();
        if (c.before >= 0) r.Update(5, c.before);
        // Valid marks are replaced by each update, values only where marked: 0x3F then 0x30 sets
        // pen and paper and other to 0, keeps tea, and leaves 100/011. In 0xC9 the bits above 0x3F
        // change nothing.
        r.Update(5, c.flags);
        EXPECT_EQ(recordText(r), c.want) << c.before << " " << c.flags;
    }
    Public_Server_Data r;
    // No Clear is needed first: 0x3F marks all three services valid, so every value and mark is
    // written.
    r.Update(7, 0x3F);
    r.Clear();
    // Clear keeps the microphone number, and IsEmpty does not count it.
    EXPECT_EQ(recordText(r), "7:000/000");
    EXPECT_TRUE(r.IsEmpty());
}

}  // namespace
