function thrower()
{
    throw new Error("top level");
}
thrower();
