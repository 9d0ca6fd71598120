/*
 * Turns an ImType into its IM order, as text or number; both functions take 0 from ImOrderOf as
 * "no order".
 */
#include "shell/ConfigTexts.h"

#include "common/BandTable.h"
#include "common/InterBandSetup.h"
#include "common/ShellTypes.h"

namespace {

constexpr int kDefaultOrder = 3;

}  // namespace

QString ImOrderText(int imType)
{
    const int order = ImOrderOf(imType);
    return order ? QStringLiteral("IM") + QString::number(order) : QString();
}

int ReceiverImOrder(int imType)
{
    if (const int order = ImOrderOf(imType))
        return order;
    if (imType == IMTYPE_INTERBAND) {
        const int order = InterBandImOrder();
        // Any other inter-band order, say 4, falls through and gives 3.
        if (order == 3 || order == 5)
            return order;
    }
    return kDefaultOrder;
}
