/*	"odd"  head	*/ char v[] = "Version 9, revision: 2.50, date: long ago"; // tail dropped
