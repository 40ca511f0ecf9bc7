strComputer = "."
portnumber = "NONE"
portlength=0
Set objWMIService = GetObject("winmgmts:\\" & strComputer & "\root\cimv2")
Set colItems = objWMIService.ExecQuery("Select * from Win32_PnPEntity")
For Each objItem In colItems
    If (InStr(objItem.Name, "Lane-Wise") <> 0) And (InStr(objItem.Name, "(COM") <> 0) Then
        portlength=InStr(objItem.Name,"COM")
        'Return string in format: (COMxxx)
        portnumber=Right(objItem.Name,Len(objItem.Name)-portlength+2)
        portlength=InStr(portnumber,")")
        portnumber=Left(portnumber,portlength)
        'Return COM port number only
        'portnumber=Right(objItem.Name,Len(objItem.Name)-portlength-2)
        'portlength=InStr(portnumber,")")
        'portnumber=Left(portnumber,portlength-1)
        End If
Next
Wscript.Echo portnumber
