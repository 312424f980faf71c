#include "TbDlg.h"

CTbDlg::CTbDlg() : CDialog(IDD, NULL) {}
