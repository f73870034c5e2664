
/* An empty first line offers no revision number to raise. */
second line
