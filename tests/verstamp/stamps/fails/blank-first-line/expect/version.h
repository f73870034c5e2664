
/* The same as the input: a blank first line leaves the header unstamped. */
second line
