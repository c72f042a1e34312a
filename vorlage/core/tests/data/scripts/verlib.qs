function ScriptVersion(input)
{
    return "script";
}
ScriptVersion.filterName = "version";
Library.addFilter("ScriptVersion");
