// An empty program: a layer's library is linked into it whole, so that every call it makes must resolve below it.
int main()
{
    return 0;
}
