/*
 * A version comparison result is turned into a message giving the accepted version range, followed
 * by a hint on finding the version on the device. Results without a message give an empty text.
 */
#include "app/VersionMismatch.h"

#include "link/LinkMessages.h"

namespace {

const char kQueryHint[] =
    " 机器版本号查询方法：面板上点按“系统”键，再旋转编码器，选择第7项可进入版本号显示界面";

}  // namespace

CString VersionMismatchText(int result, const CString& deviceSeries,
                            const CString& softwareSeries) {
    CString text;
    // The series is used twice to form the range, so a series of "2" reads as 2.00 to 2.99.
    if (result == VERSION_DEVICE_OLDER) {
        text = "机器版本比PC软件版本号低，只有版本号为“" + deviceSeries + ".00到" + deviceSeries +
               ".99”之间的机器才能和该版本的PC软件连接.\n" + kQueryHint;
    } else if (result == VERSION_SOFTWARE_OLDER) {
        text = "PC软件版本比机器版本号低，只有版本号为“" + softwareSeries + ".00到" +
               softwareSeries + ".99”之间的PC软件才能和该版本的机器连接.\n" + kQueryHint;
    }
    return text;
}
