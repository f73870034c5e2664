/*	"odd"  head	*/ char v[] = "Version 9, revision: 2.51, date: 3 March 1999- 08:05:03 ";
