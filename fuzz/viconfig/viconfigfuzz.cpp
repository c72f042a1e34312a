// libFuzzer harness of the vi input mode's configuration: every input is a
// configuration file whose vi group holds mappings and macros, read into
// the vi state and written back.

#include "fuzzcommon.h"

#include "orvikviglobal.h"

#include <vconfig.h>
#include <vconfiggroup.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    const QString path = VexaFuzz::writeInput(data, size, QStringLiteral("virc"));
    VConfig config(path, VConfig::SimpleConfig);
    ZazodViGlobal global;
    global.readConfig(config.group("Zazod Vi Input Mode Settings"));

    VConfig out(VexaFuzz::workDir() + QStringLiteral("/virc-out"), VConfig::SimpleConfig);
    VConfigGroup group = out.group("Zazod Vi Input Mode Settings");
    global.writeConfig(group);
    ZazodViGlobal again;
    again.readConfig(group);
    return 0;
}
