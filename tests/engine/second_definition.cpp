// Links the whole engine with a second definition of one of its functions.
// The build of this program must fail: the engine is linked as one unit of
// object files, so a real module landed beside the stand-in it replaces
// cannot go unnoticed, whatever the order of the files.
int genmove(int *i, int *j, int color)
{
  (void) i;
  (void) j;
  (void) color;
  return 0;
}

int main()
{
  return 0;
}
