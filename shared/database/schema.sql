-- Tavex shared database: every table, key, index and seeded row of the shop's one database file.
-- The build runs this script on an empty file to make the model database master.mdb; a program
-- folder gets its Tavex.mdb as a copy of that model.
--
-- Column conventions:
--   counters        INTEGER PRIMARY KEY AUTOINCREMENT (a deleted row's number is never handed out again)
--   whole numbers   INTEGER (keys of other rows, line numbers, counts, orders, 0/1 flags)
--   money, hours,
--   quantities      REAL, DEFAULT 0 so that relative updates (SET x = x + ?) never meet NULL
--   yes/no          BOOLEAN NOT NULL DEFAULT 0, stored as 1 or 0
--   text, notes     TEXT COLLATE NOCASE: the whole system compares text without regard to case
--   dates, times    DATETIME holding ISO text (YYYY-MM-DD HH:MM:SS, date-only fields YYYY-MM-DD)
-- No foreign keys are declared: rows such as userGroupID 0 ("no group") or Parent 0 ("top folder")
-- refer to nothing on purpose.

BEGIN;

-- ---------------------------------------------------------------------------------------------
-- System, users and rights
-- ---------------------------------------------------------------------------------------------

CREATE TABLE Users (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID TEXT COLLATE NOCASE,
    UserName TEXT COLLATE NOCASE,
    Password TEXT COLLATE NOCASE,
    userGroupID INTEGER DEFAULT 0
);

CREATE TABLE Groups (
    GroupID INTEGER PRIMARY KEY AUTOINCREMENT,
    GroupName TEXT COLLATE NOCASE
);

CREATE TABLE SecurityObjects (
    ObjectID INTEGER PRIMARY KEY AUTOINCREMENT,
    ObjectName TEXT COLLATE NOCASE,
    SecurityCode TEXT COLLATE NOCASE,
    DisplayOrder INTEGER
);

CREATE TABLE securityusers (
    ID INTEGER NOT NULL,
    ObjectID INTEGER NOT NULL,
    PRIMARY KEY (ID, ObjectID)
);

CREATE TABLE securitygroups (
    GroupID INTEGER NOT NULL,
    ObjectID INTEGER NOT NULL,
    PRIMARY KEY (GroupID, ObjectID)
);

CREATE TABLE Reports (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Module TEXT COLLATE NOCASE,
    FileName TEXT COLLATE NOCASE,
    "Default" BOOLEAN NOT NULL DEFAULT 0,
    OEM BOOLEAN NOT NULL DEFAULT 0
);

-- One row, no key. BuiltInPassword holds only the hash of the built-in administrator's initial
-- password; setting up a program folder fills it in.
CREATE TABLE SystemSettings (
    CompanyName TEXT COLLATE NOCASE,
    CompanyAddress1 TEXT COLLATE NOCASE,
    CompanyAddress2 TEXT COLLATE NOCASE,
    CompanyCity TEXT COLLATE NOCASE,
    CompanyState TEXT COLLATE NOCASE,
    companyzip TEXT COLLATE NOCASE,
    companycountry TEXT COLLATE NOCASE,
    CompanyPhone TEXT COLLATE NOCASE,
    CompanyFax TEXT COLLATE NOCASE,
    CompanyEmail TEXT COLLATE NOCASE,
    Terms TEXT COLLATE NOCASE,
    FOB TEXT COLLATE NOCASE,
    Shipping TEXT COLLATE NOCASE,
    QteHeader TEXT COLLATE NOCASE,
    QteVMessage TEXT COLLATE NOCASE,
    vTerms TEXT COLLATE NOCASE,
    vFOB TEXT COLLATE NOCASE,
    vShipping TEXT COLLATE NOCASE,
    POShiptoName TEXT COLLATE NOCASE,
    POShiptoAddress1 TEXT COLLATE NOCASE,
    POShiptoAddress2 TEXT COLLATE NOCASE,
    POShiptoAddress3 TEXT COLLATE NOCASE,
    POShiptoCity TEXT COLLATE NOCASE,
    POShiptoState TEXT COLLATE NOCASE,
    POShiptoZip TEXT COLLATE NOCASE,
    POShiptoCountry TEXT COLLATE NOCASE,
    POShiptoEmail TEXT COLLATE NOCASE,
    EstOneRate REAL DEFAULT 0,
    jobonerate REAL DEFAULT 0,
    ArchiveMonths INTEGER DEFAULT 0,
    Securityon BOOLEAN NOT NULL DEFAULT 0,
    SecurityCode TEXT COLLATE NOCASE,
    PartsQtyOn BOOLEAN NOT NULL DEFAULT 0,
    Vorlo INTEGER DEFAULT 0,
    BuiltInUserID TEXT COLLATE NOCASE,
    BuiltInUserName TEXT COLLATE NOCASE,
    BuiltInPassword TEXT COLLATE NOCASE
);

-- The tray program's one-row status.
CREATE TABLE Vorlo (
    idle INTEGER
);

-- ---------------------------------------------------------------------------------------------
-- Catalogues and lookups
-- ---------------------------------------------------------------------------------------------

CREATE TABLE Operation (
    OperNo INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE,
    OperType TEXT COLLATE NOCASE,
    OperShopRate REAL DEFAULT 0,
    OperDepartment_ID INTEGER
);

CREATE TABLE OperDepartment (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Department TEXT COLLATE NOCASE
);

CREATE TABLE OperNote (
    OperNo INTEGER PRIMARY KEY,
    Note TEXT COLLATE NOCASE
);

CREATE TABLE DefaultSet (
    SetNo INTEGER PRIMARY KEY AUTOINCREMENT,
    SetDescription TEXT COLLATE NOCASE
);

CREATE TABLE DefaultSetOper (
    SetNo INTEGER NOT NULL,
    SeqNo INTEGER NOT NULL,
    OperNo INTEGER,
    PRIMARY KEY (SetNo, SeqNo)
);

CREATE TABLE MiscItems (
    ItemNo INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE,
    UnitOfMeasure TEXT COLLATE NOCASE,
    UnitPrice REAL DEFAULT 0
);

CREATE TABLE UnitOfMeasure (
    "Index" INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE
);

CREATE TABLE LineItemType (
    "Index" INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT COLLATE NOCASE
);

CREATE TABLE Terms (
    "Index" INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE,
    NetDue INTEGER,
    QBSent INTEGER DEFAULT 0
);

CREATE TABLE States (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE
);

CREATE TABLE Country (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT COLLATE NOCASE,
    Country TEXT COLLATE NOCASE
);

CREATE TABLE Manufacturer (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Company TEXT COLLATE NOCASE
);

CREATE TABLE ScrapReasons (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE
);

CREATE TABLE EmpStatus (
    Status TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
);

CREATE TABLE Married (
    Married TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
);

-- ---------------------------------------------------------------------------------------------
-- Estimates
-- ---------------------------------------------------------------------------------------------

CREATE TABLE Estimate (
    EstNo INTEGER PRIMARY KEY AUTOINCREMENT,
    RFQNo TEXT COLLATE NOCASE,
    CustID INTEGER,
    PONo TEXT COLLATE NOCASE,
    PartNo TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    AssemblyEstno INTEGER,
    EstDate DATETIME,
    EstShopRate REAL DEFAULT 0,
    OneShopRate BOOLEAN NOT NULL DEFAULT 0,
    Quantity INTEGER DEFAULT 0,
    QtyBreakA INTEGER DEFAULT 0,
    QtyBreakB INTEGER DEFAULT 0,
    QtyBreakC INTEGER DEFAULT 0,
    QtyBreakD INTEGER DEFAULT 0,
    QtyBreakE INTEGER DEFAULT 0,
    QtyDiscountA REAL DEFAULT 0,
    QtyDiscountB REAL DEFAULT 0,
    QtyDiscountC REAL DEFAULT 0,
    QtyDiscountD REAL DEFAULT 0,
    QtyDiscountE REAL DEFAULT 0,
    QtyPriceA REAL DEFAULT 0,
    QtyPriceB REAL DEFAULT 0,
    QtyPriceC REAL DEFAULT 0,
    QtyPriceD REAL DEFAULT 0,
    QtyPriceE REAL DEFAULT 0,
    QtyQPA REAL DEFAULT 0,
    QtyQPB REAL DEFAULT 0,
    QtyQPC REAL DEFAULT 0,
    QtyQPD REAL DEFAULT 0,
    QtyQPE REAL DEFAULT 0,
    QtyTotalA REAL DEFAULT 0,
    QtyTotalB REAL DEFAULT 0,
    QtyTotalC REAL DEFAULT 0,
    QtyTotalD REAL DEFAULT 0,
    QtyTotalE REAL DEFAULT 0,
    Material TEXT COLLATE NOCASE,
    EstNotes TEXT COLLATE NOCASE,
    TravelerNotes TEXT COLLATE NOCASE,
    JobNotes TEXT COLLATE NOCASE
);

CREATE TABLE EstOper (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    EstNo INTEGER,
    SeqNo INTEGER,
    OperNo INTEGER,
    OperTime_Amount REAL DEFAULT 0,
    OperShopRate REAL DEFAULT 0
);

-- ID is the ID of the EstOper row whose note this is.
CREATE TABLE EstOperNote (
    ID INTEGER PRIMARY KEY,
    EstNo INTEGER,
    SeqNo INTEGER,
    OperNotes TEXT COLLATE NOCASE
);

CREATE TABLE EstMiscCost (
    EstNo INTEGER NOT NULL,
    ItemNo INTEGER NOT NULL,
    UnitOfMeasure TEXT COLLATE NOCASE,
    UnitPrice REAL DEFAULT 0,
    Quantity REAL DEFAULT 0,
    CostAmount REAL DEFAULT 0,
    PRIMARY KEY (EstNo, ItemNo)
);

CREATE TABLE RFQNotes (
    RFQNo TEXT COLLATE NOCASE NOT NULL,
    CustID INTEGER NOT NULL,
    RFQNotes TEXT COLLATE NOCASE,
    PRIMARY KEY (RFQNo, CustID)
);

-- ---------------------------------------------------------------------------------------------
-- Jobs
-- ---------------------------------------------------------------------------------------------

-- InvoiceEach is the invoice price of one piece (money).
CREATE TABLE Job (
    JobNo INTEGER PRIMARY KEY AUTOINCREMENT,
    EstNo INTEGER,
    CustID INTEGER,
    PONo TEXT COLLATE NOCASE,
    PartNo TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    AssemblyJobNo INTEGER,
    Quantity INTEGER DEFAULT 0,
    QtyQuotedPrice REAL DEFAULT 0,
    JobDateIn DATETIME,
    JobDueDate DATETIME,
    OrderRequired BOOLEAN NOT NULL DEFAULT 0,
    JobShopRate REAL DEFAULT 0,
    OneShopRate BOOLEAN NOT NULL DEFAULT 0,
    TotalHours REAL DEFAULT 0,
    JobShopCost REAL DEFAULT 0,
    InvoiceEach REAL DEFAULT 0,
    InvoiceTotal REAL DEFAULT 0,
    Shipped BOOLEAN NOT NULL DEFAULT 0,
    shipdate DATETIME,
    Material TEXT COLLATE NOCASE,
    TravelerNotes TEXT COLLATE NOCASE,
    JobNotes TEXT COLLATE NOCASE,
    ScheduleZoom INTEGER,
    SchedulePeriod INTEGER
);

CREATE TABLE JobOper (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    JobNo INTEGER,
    SeqNo INTEGER,
    OperNo INTEGER,
    OperTime_Amount REAL DEFAULT 0,
    OperShopRate REAL DEFAULT 0,
    EstOper REAL DEFAULT 0,
    Status TEXT COLLATE NOCASE,
    OperLocated BOOLEAN NOT NULL DEFAULT 0
);

-- ID is the ID of the JobOper row whose note this is.
CREATE TABLE JobOperNote (
    ID INTEGER PRIMARY KEY,
    JobNo INTEGER,
    SeqNo INTEGER,
    OperNotes TEXT COLLATE NOCASE
);

CREATE TABLE JobMiscCost (
    JobNo INTEGER NOT NULL,
    ItemNo INTEGER NOT NULL,
    UnitOfMeasure TEXT COLLATE NOCASE,
    UnitPrice REAL DEFAULT 0,
    Quantity REAL DEFAULT 0,
    CostAmount REAL DEFAULT 0,
    PRIMARY KEY (JobNo, ItemNo)
);

CREATE TABLE JobShip (
    jobshipid INTEGER PRIMARY KEY AUTOINCREMENT,
    JobNo INTEGER,
    Quantity INTEGER DEFAULT 0,
    ShippedDate DATETIME,
    ShippedByEmpID INTEGER
);

-- PO holds the text key of a purchase-order line ("12-2"), RFQ the key of a request line.
CREATE TABLE History (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Type TEXT COLLATE NOCASE,
    Job INTEGER,
    Est INTEGER,
    RFQ TEXT COLLATE NOCASE,
    PO TEXT COLLATE NOCASE
);

-- ---------------------------------------------------------------------------------------------
-- Schedule
-- ---------------------------------------------------------------------------------------------

-- StartTime and EndTime are hour and minute with AM or PM, as text.
CREATE TABLE JobOperSchedule (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    JobNo INTEGER,
    SeqNo INTEGER,
    OperNo INTEGER,
    Description TEXT COLLATE NOCASE,
    TextAlign INTEGER,
    StartDate DATETIME,
    EndDate DATETIME,
    StartTime TEXT COLLATE NOCASE,
    EndTime TEXT COLLATE NOCASE
);

CREATE TABLE ScheduleView (
    JobNo INTEGER PRIMARY KEY
);

-- ---------------------------------------------------------------------------------------------
-- Employees and shifts
-- ---------------------------------------------------------------------------------------------

-- EmpID is typed by the user (it is also the badge number), so it is a plain key.
CREATE TABLE Employee (
    EmpID INTEGER PRIMARY KEY,
    FirstName TEXT COLLATE NOCASE,
    LastName TEXT COLLATE NOCASE,
    Address1 TEXT COLLATE NOCASE,
    Address2 TEXT COLLATE NOCASE,
    Address3 TEXT COLLATE NOCASE,
    City TEXT COLLATE NOCASE,
    State TEXT COLLATE NOCASE,
    Zip TEXT COLLATE NOCASE,
    Country TEXT COLLATE NOCASE,
    Phone TEXT COLLATE NOCASE,
    birthdate DATETIME,
    HireDate DATETIME,
    EntryDate DATETIME,
    Terminate DATETIME,
    MaritalStatus TEXT COLLATE NOCASE,
    SSN TEXT COLLATE NOCASE,
    cssn TEXT COLLATE NOCASE,
    Position TEXT COLLATE NOCASE,
    Title TEXT COLLATE NOCASE,
    EmpStatus TEXT COLLATE NOCASE,
    StartPay REAL DEFAULT 0,
    CurrPay REAL DEFAULT 0,
    StartFrq TEXT COLLATE NOCASE,
    CurrFrq TEXT COLLATE NOCASE,
    ExempState INTEGER DEFAULT 0,
    ExempFed INTEGER DEFAULT 0,
    ExempOther INTEGER DEFAULT 0,
    Notes TEXT COLLATE NOCASE,
    MultiJobs BOOLEAN NOT NULL DEFAULT 0,
    locateFlag BOOLEAN NOT NULL DEFAULT 0,
    ShiftsID INTEGER,
    SignedIn BOOLEAN NOT NULL DEFAULT 0,
    OpenJobs INTEGER DEFAULT 0,
    QBSent INTEGER DEFAULT 0
);

CREATE TABLE EmployeeSalary (
    "Index" INTEGER PRIMARY KEY AUTOINCREMENT,
    EmpID INTEGER,
    SalaryDate DATETIME,
    SalaryAmount REAL DEFAULT 0,
    SalaryFrequency TEXT COLLATE NOCASE
);

-- earliestsignin and latestsignout hold a time of day only; a shift whose earliest sign-in is
-- later than its latest sign-out crosses midnight.
CREATE TABLE Shifts (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE,
    earliestsignin DATETIME,
    latestsignout DATETIME
);

-- runtime is a time of day as "hh:mm:ss"; runtype is Suspend or Signout in any case. The tray
-- program keeps its list of timetable rows by ID.
CREATE TABLE ShiftsTimer (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    shiftsid INTEGER NOT NULL,
    runtime TEXT COLLATE NOCASE NOT NULL,
    runtype TEXT COLLATE NOCASE NOT NULL
);

-- ---------------------------------------------------------------------------------------------
-- Sign-in periods and time records
-- ---------------------------------------------------------------------------------------------

CREATE TABLE Sign_In (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    EmpID INTEGER,
    Sign_In DATETIME,
    Sign_Out DATETIME,
    SupervID INTEGER
);

-- CotrNo is the outside contractor of a contractor row and empty otherwise.
CREATE TABLE TimeLog (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    EmpID INTEGER,
    JobNo INTEGER,
    OperNo INTEGER,
    CotrNo INTEGER,
    Status TEXT COLLATE NOCASE,
    StartDate DATETIME,
    SuspDate DATETIME,
    FinishDate DATETIME,
    AccumTime REAL DEFAULT 0,
    PartsQty INTEGER DEFAULT 0,
    PartsScrap INTEGER DEFAULT 0,
    PartsFlag BOOLEAN NOT NULL DEFAULT 0,
    ReworkFlag BOOLEAN NOT NULL DEFAULT 0,
    SignID INTEGER,
    SupervID INTEGER
);

-- ---------------------------------------------------------------------------------------------
-- Customers and vendors
-- ---------------------------------------------------------------------------------------------

CREATE TABLE Customer (
    CustID INTEGER PRIMARY KEY AUTOINCREMENT,
    Company TEXT COLLATE NOCASE,
    Address1 TEXT COLLATE NOCASE,
    Address2 TEXT COLLATE NOCASE,
    Address3 TEXT COLLATE NOCASE,
    City TEXT COLLATE NOCASE,
    State TEXT COLLATE NOCASE,
    Zip TEXT COLLATE NOCASE,
    Country TEXT COLLATE NOCASE,
    Contact TEXT COLLATE NOCASE,
    Phone TEXT COLLATE NOCASE,
    Fax TEXT COLLATE NOCASE,
    Email TEXT COLLATE NOCASE,
    attention TEXT COLLATE NOCASE,
    Shipping TEXT COLLATE NOCASE,
    Terms TEXT COLLATE NOCASE,
    FOB TEXT COLLATE NOCASE,
    QteHeader TEXT COLLATE NOCASE,
    QteValid TEXT COLLATE NOCASE,
    QteRemark TEXT COLLATE NOCASE,
    OurNotes TEXT COLLATE NOCASE,
    BillAddress1 TEXT COLLATE NOCASE,
    BillAddress2 TEXT COLLATE NOCASE,
    BillCity TEXT COLLATE NOCASE,
    BillState TEXT COLLATE NOCASE,
    BillZip TEXT COLLATE NOCASE,
    BillCountry TEXT COLLATE NOCASE,
    ShipAddress1 TEXT COLLATE NOCASE,
    ShipAddress2 TEXT COLLATE NOCASE,
    ShipCity TEXT COLLATE NOCASE,
    ShipState TEXT COLLATE NOCASE,
    ShipZip TEXT COLLATE NOCASE,
    ShipCountry TEXT COLLATE NOCASE,
    InContact TEXT COLLATE NOCASE,
    InPhone TEXT COLLATE NOCASE,
    InFax TEXT COLLATE NOCASE,
    InEmail TEXT COLLATE NOCASE,
    InAltContact TEXT COLLATE NOCASE,
    InAltPhone TEXT COLLATE NOCASE,
    QBSent INTEGER DEFAULT 0,
    -- The accounting package's own name of the record, whole (Company keeps it cut to its
    -- length); empty for a record the package knows by Company.
    QBName TEXT COLLATE NOCASE
);

CREATE TABLE Vendor (
    VendID INTEGER PRIMARY KEY AUTOINCREMENT,
    Company TEXT COLLATE NOCASE,
    Address1 TEXT COLLATE NOCASE,
    Address2 TEXT COLLATE NOCASE,
    Address3 TEXT COLLATE NOCASE,
    City TEXT COLLATE NOCASE,
    State TEXT COLLATE NOCASE,
    Zip TEXT COLLATE NOCASE,
    Country TEXT COLLATE NOCASE,
    Contact TEXT COLLATE NOCASE,
    Phone TEXT COLLATE NOCASE,
    Fax TEXT COLLATE NOCASE,
    Email TEXT COLLATE NOCASE,
    attention TEXT COLLATE NOCASE,
    Shipping TEXT COLLATE NOCASE,
    Terms TEXT COLLATE NOCASE,
    FOB TEXT COLLATE NOCASE,
    OurNotes TEXT COLLATE NOCASE,
    Cotr BOOLEAN NOT NULL DEFAULT 0,
    BillAddress1 TEXT COLLATE NOCASE,
    BillAddress2 TEXT COLLATE NOCASE,
    BillAddress3 TEXT COLLATE NOCASE,
    BillCity TEXT COLLATE NOCASE,
    BillState TEXT COLLATE NOCASE,
    BillZip TEXT COLLATE NOCASE,
    BillCountry TEXT COLLATE NOCASE,
    BillContact TEXT COLLATE NOCASE,
    BillPhone TEXT COLLATE NOCASE,
    BillFax TEXT COLLATE NOCASE,
    BillEmail TEXT COLLATE NOCASE,
    AltContact TEXT COLLATE NOCASE,
    AltPhone TEXT COLLATE NOCASE,
    QBSent INTEGER DEFAULT 0,
    -- The accounting package's own name of the record, whole (Company keeps it cut to its
    -- length); empty for a record the package knows by Company.
    QBName TEXT COLLATE NOCASE
);

-- ---------------------------------------------------------------------------------------------
-- Purchase orders
-- ---------------------------------------------------------------------------------------------

CREATE TABLE PO (
    PONumber INTEGER PRIMARY KEY AUTOINCREMENT,
    Title TEXT COLLATE NOCASE,
    PODate DATETIME,
    ReqDate DATETIME,
    Ship2Name TEXT COLLATE NOCASE,
    Ship2Address1 TEXT COLLATE NOCASE,
    Ship2Address2 TEXT COLLATE NOCASE,
    Ship2Address3 TEXT COLLATE NOCASE,
    Ship2City TEXT COLLATE NOCASE,
    Ship2State TEXT COLLATE NOCASE,
    Ship2Zip TEXT COLLATE NOCASE,
    Ship2Country TEXT COLLATE NOCASE,
    Ship2Email TEXT COLLATE NOCASE,
    Complete BOOLEAN NOT NULL DEFAULT 0,
    Active BOOLEAN NOT NULL DEFAULT 0
);

-- One row per order: OrderNumber is the PONumber of its order.
CREATE TABLE POVendor (
    OrderNumber INTEGER PRIMARY KEY,
    VendorID INTEGER,
    Company TEXT COLLATE NOCASE,
    MailAddress1 TEXT COLLATE NOCASE,
    MailAddress2 TEXT COLLATE NOCASE,
    MailAddress3 TEXT COLLATE NOCASE,
    MailCity TEXT COLLATE NOCASE,
    MailState TEXT COLLATE NOCASE,
    MailZip TEXT COLLATE NOCASE,
    MailCountry TEXT COLLATE NOCASE,
    Contact TEXT COLLATE NOCASE,
    Terms TEXT COLLATE NOCASE,
    Shipping TEXT COLLATE NOCASE,
    FOB TEXT COLLATE NOCASE,
    Phone TEXT COLLATE NOCASE,
    Fax TEXT COLLATE NOCASE,
    Email TEXT COLLATE NOCASE,
    Notes TEXT COLLATE NOCASE
);

-- ItemKey is PONumber "-" ItemNumber; Type is a line item type code.
CREATE TABLE POItem (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemKey TEXT COLLATE NOCASE,
    PONumber INTEGER,
    ItemNumber INTEGER,
    Quantity REAL DEFAULT 0,
    PartNumber TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Manufacturer TEXT COLLATE NOCASE,
    DeliverySchedule TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    UnitPrice REAL DEFAULT 0,
    ItemTotal REAL DEFAULT 0,
    ItemNotes TEXT COLLATE NOCASE,
    Estimate INTEGER,
    Job INTEGER,
    ReceivedQuantity REAL DEFAULT 0,
    UnitOfMeasure TEXT COLLATE NOCASE
);

-- One row per receipt; no key of its own. StockInventory is set once any of the receipt is in
-- stock (it may not be deleted then); QtyStocked is how much of it is. A receipt without that
-- figure (stocked whole by the receiving, or before the figure was kept) is stocked as
-- StockInventory says: all of it or none.
CREATE TABLE POReceived (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID INTEGER,
    PONumber INTEGER,
    QtyRecvd REAL DEFAULT 0,
    Date DATETIME,
    EmpID INTEGER,
    StockInventory BOOLEAN NOT NULL DEFAULT 0,
    QtyStocked REAL
);

-- ---------------------------------------------------------------------------------------------
-- Requests for quotation
-- ---------------------------------------------------------------------------------------------

CREATE TABLE RFQ (
    PONumber INTEGER PRIMARY KEY AUTOINCREMENT,
    Title TEXT COLLATE NOCASE,
    PODate DATETIME,
    ReqDate DATETIME,
    Ship2Name TEXT COLLATE NOCASE,
    Ship2Address1 TEXT COLLATE NOCASE,
    Ship2Address2 TEXT COLLATE NOCASE,
    Ship2Address3 TEXT COLLATE NOCASE,
    Ship2City TEXT COLLATE NOCASE,
    Ship2State TEXT COLLATE NOCASE,
    Ship2Zip TEXT COLLATE NOCASE,
    Ship2Country TEXT COLLATE NOCASE,
    Ship2Email TEXT COLLATE NOCASE,
    Complete BOOLEAN NOT NULL DEFAULT 0
);

-- VOrderKey is OrderNumber "-" VendorID.
CREATE TABLE RFQVendor (
    VOrderKey TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    OrderNumber INTEGER,
    VendorID INTEGER,
    Company TEXT COLLATE NOCASE,
    MailAddress1 TEXT COLLATE NOCASE,
    MailAddress2 TEXT COLLATE NOCASE,
    MailAddress3 TEXT COLLATE NOCASE,
    MailCity TEXT COLLATE NOCASE,
    MailState TEXT COLLATE NOCASE,
    MailZip TEXT COLLATE NOCASE,
    MailCountry TEXT COLLATE NOCASE,
    Contact TEXT COLLATE NOCASE,
    Phone TEXT COLLATE NOCASE,
    Fax TEXT COLLATE NOCASE,
    Terms TEXT COLLATE NOCASE,
    Shipping TEXT COLLATE NOCASE,
    FOB TEXT COLLATE NOCASE,
    Email TEXT COLLATE NOCASE,
    Notes TEXT COLLATE NOCASE
);

-- ItemKey is VOrderKey "-" ItemNumber.
CREATE TABLE RFQItem (
    ItemKey TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    VOrderKey TEXT COLLATE NOCASE,
    OrderNumber INTEGER,
    VendorID INTEGER,
    ItemNumber INTEGER,
    Quantity REAL DEFAULT 0,
    PartNumber TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Manufacturer TEXT COLLATE NOCASE,
    DeliverySchedule TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    UnitPrice REAL DEFAULT 0,
    ItemTotal REAL DEFAULT 0,
    ItemNotes TEXT COLLATE NOCASE,
    Estimate INTEGER,
    Job INTEGER,
    UnitOfMeasure TEXT COLLATE NOCASE
);

-- ---------------------------------------------------------------------------------------------
-- Records of what was sent to the accounting package
-- ---------------------------------------------------------------------------------------------

CREATE TABLE SentAP (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    POID INTEGER,
    Description TEXT COLLATE NOCASE,
    Quantity REAL DEFAULT 0,
    SentDate DATETIME
);

-- POID here is the customer's order number, which is text.
CREATE TABLE SentInvoice (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    POID TEXT COLLATE NOCASE,
    InvoiceNo TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Quantity REAL DEFAULT 0,
    SentDate DATETIME
);

-- An invoice or a bill on its way to the accounting package, one row a line, written before the
-- request goes: Kind 'Invoice' (POID the customer's order number, PartyID the CustID) or 'Bill'
-- (POID our order number, PartyID the VendID). SendKey goes with the request as its memo. When the
-- answer is read the rows become SentInvoice or SentAP rows in the same transaction that deletes
-- them; rows still here were cut off, and the window settles them by asking the package for the
-- memo. TxnDate is the day the transaction is dated by, Began when the send began.
CREATE TABLE PendingSend (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    SendKey TEXT COLLATE NOCASE NOT NULL,
    Kind TEXT COLLATE NOCASE NOT NULL,
    POID TEXT COLLATE NOCASE,
    PartyID INTEGER,
    Party TEXT COLLATE NOCASE,
    TxnDate DATETIME,
    Began DATETIME,
    Description TEXT COLLATE NOCASE,
    Quantity REAL
);

-- ---------------------------------------------------------------------------------------------
-- Stock items and their movements
-- ---------------------------------------------------------------------------------------------

CREATE TABLE Items (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE,
    PartNumber TEXT COLLATE NOCASE,
    Manufacturer TEXT COLLATE NOCASE,
    Location INTEGER,
    Type INTEGER,
    Quantity REAL DEFAULT 0,
    Units TEXT COLLATE NOCASE,
    FlagQuantity REAL DEFAULT 0,
    PricePer REAL DEFAULT 0
);

-- Parent 0 is a folder at the top of the tree.
CREATE TABLE ItemLocations (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE,
    Parent INTEGER
);

CREATE TABLE ItemTypes (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE,
    Parent INTEGER
);

-- IssueTo is a JobNo, a CustID or an overhead OperNo, as Type says. FixedCostQty is what the issue
-- added to the job's fixed-cost line (0: nothing); NULL on issues recorded before it was kept,
-- when nobody knows.
CREATE TABLE ItemIssue (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID INTEGER,
    Date DATETIME,
    Type TEXT COLLATE NOCASE,
    IssueTo INTEGER,
    Quantity REAL DEFAULT 0,
    Number INTEGER,
    Employee INTEGER,
    FixedCostQty INTEGER
);

-- Number is the purchase-order or job number of the stock-in (0 for a manual one).
CREATE TABLE ItemReStock (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID INTEGER,
    Quantity REAL DEFAULT 0,
    Employee INTEGER,
    Date DATETIME,
    Type TEXT COLLATE NOCASE,
    Number INTEGER,
    Vendor INTEGER
);

CREATE TABLE ItemQuery (
    ID INTEGER PRIMARY KEY
);

-- ---------------------------------------------------------------------------------------------
-- Spare parts
-- ---------------------------------------------------------------------------------------------

-- SLocation NULL means the part has no location.
CREATE TABLE SpareParts (
    "Index" INTEGER PRIMARY KEY AUTOINCREMENT,
    SPartNo TEXT COLLATE NOCASE,
    SCustID INTEGER,
    SJobNo INTEGER,
    SDate DATETIME,
    SPONo TEXT COLLATE NOCASE,
    SSpareQty REAL DEFAULT 0,
    SJobQty REAL DEFAULT 0,
    SLocation TEXT COLLATE NOCASE,
    SparePrice REAL DEFAULT 0,
    SpareTotPrice REAL DEFAULT 0,
    SEmpID INTEGER,
    Notes TEXT COLLATE NOCASE
);

-- ---------------------------------------------------------------------------------------------
-- Tool crib
-- ---------------------------------------------------------------------------------------------

-- A restored tool is inserted again under its old ID, which AUTOINCREMENT accepts.
CREATE TABLE Tools (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Type INTEGER,
    Location INTEGER,
    Manufacturer TEXT COLLATE NOCASE,
    PartNumber TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    PricePer REAL DEFAULT 0,
    Out BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Types (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE,
    Parent INTEGER
);

CREATE TABLE Locations (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT COLLATE NOCASE,
    Parent INTEGER
);

-- JobOrOH is a job number or an overhead OperNo; LineItemTypeID says which.
CREATE TABLE CheckOutIn (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Tool_Id INTEGER,
    JobOrOH INTEGER,
    LineItemTypeID INTEGER,
    Employee INTEGER,
    DateOut DATETIME,
    DateIn DATETIME,
    Active BOOLEAN NOT NULL DEFAULT 0,
    CheckOutDesc TEXT COLLATE NOCASE,
    CheckOutPartNo TEXT COLLATE NOCASE
);

CREATE TABLE Scrap (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ToolID INTEGER,
    Type INTEGER,
    TypeDescription TEXT COLLATE NOCASE,
    Manufacturer TEXT COLLATE NOCASE,
    PartNumber TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    PricePer REAL DEFAULT 0,
    Employee INTEGER,
    ScrapDate DATETIME,
    JobOrOH INTEGER,
    Reason INTEGER,
    LineItemTypeId INTEGER,
    Location INTEGER,
    Notes TEXT COLLATE NOCASE
);

CREATE TABLE JobCribhall (
    ID INTEGER PRIMARY KEY,
    JobNo INTEGER
);

-- ---------------------------------------------------------------------------------------------
-- Indexes for the look-ups the programs make
-- ---------------------------------------------------------------------------------------------

-- A login name belongs to one user, without regard to case.
CREATE UNIQUE INDEX idx_Users_UserID_Unique ON Users (UserID COLLATE NOCASE);
CREATE INDEX idx_SecurityObjects_SecurityCode ON SecurityObjects (SecurityCode);
CREATE INDEX idx_Reports_Module ON Reports (Module);
CREATE INDEX idx_Operation_Description ON Operation (Description);
CREATE INDEX idx_Estimate_CustID ON Estimate (CustID);
CREATE INDEX idx_PendingSend_SendKey ON PendingSend (SendKey);
CREATE INDEX idx_Estimate_AssemblyEstno ON Estimate (AssemblyEstno);
CREATE INDEX idx_EstOper_EstNo_SeqNo ON EstOper (EstNo, SeqNo);
CREATE INDEX idx_EstOperNote_EstNo_SeqNo ON EstOperNote (EstNo, SeqNo);
CREATE INDEX idx_Job_CustID ON Job (CustID);
-- The schedule window lists the customers with an unshipped job, and one customer's unshipped jobs,
-- without reading the shipped jobs of their history.
CREATE INDEX idx_Job_CustID_Shipped ON Job (CustID, Shipped);
CREATE INDEX idx_Job_AssemblyJobNo ON Job (AssemblyJobNo);
-- The estimate window lists the jobs made from the estimate it shows.
CREATE INDEX idx_Job_EstNo ON Job (EstNo);
CREATE INDEX idx_JobOper_JobNo_SeqNo ON JobOper (JobNo, SeqNo);
CREATE INDEX idx_JobOper_Status ON JobOper (Status);
-- The schedule viewer asks whether an operation occurs in a schedule entry.
CREATE INDEX idx_JobOper_OperNo ON JobOper (OperNo);
CREATE INDEX idx_JobOperNote_JobNo_SeqNo ON JobOperNote (JobNo, SeqNo);
CREATE INDEX idx_JobShip_JobNo ON JobShip (JobNo);
CREATE INDEX idx_JobOperSchedule_JobNo_SeqNo ON JobOperSchedule (JobNo, SeqNo);
CREATE INDEX idx_JobOperSchedule_OperNo ON JobOperSchedule (OperNo);
CREATE INDEX idx_Employee_ShiftsID ON Employee (ShiftsID);
CREATE INDEX idx_ShiftsTimer_shiftsid_runtype_runtime ON ShiftsTimer (shiftsid, runtype, runtime);
CREATE INDEX idx_EmployeeSalary_EmpID ON EmployeeSalary (EmpID);
CREATE INDEX idx_TimeLog_EmpID_Status ON TimeLog (EmpID, Status);
-- The Time Management window lists one employee's records and periods of a span of days; the
-- period index serves every look-up of an employee's periods.
CREATE INDEX idx_TimeLog_EmpID_StartDate ON TimeLog (EmpID, StartDate);
-- The time-record query selects whole days of start dates across every employee.
CREATE INDEX idx_TimeLog_StartDate ON TimeLog (StartDate);
CREATE INDEX idx_Sign_In_EmpID_Sign_In ON Sign_In (EmpID, Sign_In);
-- Covers the job cost sums and the time-log engine's look-ups of one job's operation.
CREATE INDEX idx_TimeLog_JobNo_OperNo_Status_AccumTime ON TimeLog (JobNo, OperNo, Status, AccumTime);
CREATE INDEX idx_TimeLog_SignID ON TimeLog (SignID);
CREATE INDEX idx_Customer_Company ON Customer (Company);
CREATE INDEX idx_Vendor_Company ON Vendor (Company);
-- The line dialogs list a vendor's part numbers from the orders whose copy names it.
CREATE INDEX idx_POVendor_VendorID ON POVendor (VendorID);
CREATE INDEX idx_POItem_PONumber_ItemNumber ON POItem (PONumber, ItemNumber);
CREATE INDEX idx_POItem_ItemKey ON POItem (ItemKey);
-- The history lists find the lines of a customer's or a part's jobs and estimates.
CREATE INDEX idx_POItem_Job ON POItem (Job);
CREATE INDEX idx_POItem_Estimate ON POItem (Estimate);
CREATE INDEX idx_POReceived_ItemID ON POReceived (ItemID);
CREATE INDEX idx_POReceived_PONumber ON POReceived (PONumber);
CREATE INDEX idx_RFQVendor_OrderNumber ON RFQVendor (OrderNumber);
CREATE INDEX idx_RFQItem_VOrderKey ON RFQItem (VOrderKey);
CREATE INDEX idx_RFQItem_Job ON RFQItem (Job);
CREATE INDEX idx_RFQItem_Estimate ON RFQItem (Estimate);
-- The request line dialogs list a vendor's part numbers, and one part's descriptions and units, from
-- its earlier request lines.
CREATE INDEX idx_RFQItem_VendorID_PartNumber ON RFQItem (VendorID, PartNumber);
CREATE INDEX idx_Items_Location ON Items (Location);
CREATE INDEX idx_Items_Type ON Items (Type);
CREATE INDEX idx_ItemLocations_Parent ON ItemLocations (Parent);
CREATE INDEX idx_ItemTypes_Parent ON ItemTypes (Parent);
CREATE INDEX idx_ItemIssue_ItemID ON ItemIssue (ItemID);
CREATE INDEX idx_ItemReStock_ItemID ON ItemReStock (ItemID);
CREATE INDEX idx_SpareParts_SCustID ON SpareParts (SCustID);
CREATE INDEX idx_Tools_Type ON Tools (Type);
CREATE INDEX idx_Tools_Location ON Tools (Location);
CREATE INDEX idx_Types_Parent ON Types (Parent);
CREATE INDEX idx_Locations_Parent ON Locations (Parent);
CREATE INDEX idx_CheckOutIn_Tool_Id ON CheckOutIn (Tool_Id);
CREATE INDEX idx_Scrap_ToolID ON Scrap (ToolID);
-- The crib's folder lists find a tool's active check-out, the scrapped-tools view a job's or an
-- overhead operation's scrapped tools, and the checked-out view the descriptions of the tools out.
CREATE INDEX idx_CheckOutIn_Tool_Id_Active ON CheckOutIn (Tool_Id, Active);
CREATE INDEX idx_Scrap_LineItemTypeId_JobOrOH ON Scrap (LineItemTypeId, JobOrOH);
CREATE INDEX idx_Tools_Out_Description ON Tools (Out, Description);
-- The explorer tells folders by name in paths and finds, so a name is one folder in its tree, and two
-- workstations can never both make it.
CREATE UNIQUE INDEX idx_Types_Description_Unique ON Types (Description COLLATE NOCASE);
CREATE UNIQUE INDEX idx_Locations_Description_Unique ON Locations (Description COLLATE NOCASE);

-- ---------------------------------------------------------------------------------------------
-- Rows every installation starts with
-- ---------------------------------------------------------------------------------------------

-- The built-in line item types. The tool crib refers to the Job row as Index 4 and to the
-- Overhead row as Index 5, so those keys are fixed.
INSERT INTO LineItemType ("Index", Code) VALUES (1, 'Estimate');
INSERT INTO LineItemType ("Index", Code) VALUES (2, 'Stock');
INSERT INTO LineItemType ("Index", Code) VALUES (4, 'Job');
INSERT INTO LineItemType ("Index", Code) VALUES (5, 'Overhead');

INSERT INTO EmpStatus (Status) VALUES ('Active');
INSERT INTO EmpStatus (Status) VALUES ('Suspended');
INSERT INTO EmpStatus (Status) VALUES ('Terminated');

INSERT INTO Married (Married) VALUES ('Married');
INSERT INTO Married (Married) VALUES ('Single');
INSERT INTO Married (Married) VALUES ('Divorced');
INSERT INTO Married (Married) VALUES ('Widowed');

INSERT INTO Vorlo (idle) VALUES (0);

INSERT INTO SystemSettings (
    CompanyName, CompanyAddress1, CompanyAddress2, CompanyCity, CompanyState, companyzip, companycountry,
    CompanyPhone, CompanyFax, CompanyEmail, Terms, FOB, Shipping, QteHeader, QteVMessage, vTerms, vFOB,
    vShipping, POShiptoName, POShiptoAddress1, POShiptoAddress2, POShiptoAddress3, POShiptoCity,
    POShiptoState, POShiptoZip, POShiptoCountry, POShiptoEmail, EstOneRate, jobonerate, ArchiveMonths,
    Securityon, SecurityCode, PartsQtyOn, Vorlo, BuiltInUserID, BuiltInUserName, BuiltInPassword)
VALUES (
    '', '', '', '', '', '', '',
    '', '', '', '', '', '', '', '', '', '',
    '', '', '', '', '', '',
    '', '', '', '', 0, 0, 0,
    0, '', 0, 0, 'admin', 'Administrator', '');

INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM)
VALUES ('Job Traveler', 'Job traveler for the shop floor', 'Jobs', 'Job_Traveler.rpt', 1, 1);
INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM)
VALUES ('Job Traveler with Notes', 'Job traveler with the operation notes', 'Jobs',
        'Job_Traveler_Notes.rpt', 0, 1);
-- A list report for each module that prints a default report. Jobs keeps the traveler as its
-- default (a module has only one), so its list ships unmarked; so does Estimates, whose default
-- prints the one estimate shown.
INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM)
VALUES ('Estimate', 'One estimate with its operations, fixed costs and price breaks', 'Estimates',
        'Estimate.rpt', 1, 1);
INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM) VALUES
    ('Customer - List', 'Customers with contact, phone and place', 'Customer', 'Customer_List.rpt', 1, 1),
    ('Vendor - List', 'Vendors and contractors with contact, phone and place', 'Vendor', 'Vendor_List.rpt', 1, 1),
    ('Employee - List', 'Employees with position, status, shift and phone', 'Employee', 'Employee_List.rpt', 1, 1),
    ('Estimates - List', 'Estimates with customer, part and quantity', 'Estimates', 'Estimate_List.rpt', 0, 1),
    ('Jobs - List', 'Jobs with customer, dates, hours and costs', 'Jobs', 'Job_List.rpt', 0, 1),
    ('Time Management - Time Records', 'Time records by employee with hours and totals', 'Time Management',
     'Time_Records.rpt', 1, 1);
-- The purchase order as it goes to the vendor, the order window's "Quick Report Shown".
INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM)
VALUES ('Purchase Order', 'One purchase order with its vendor, ship-to address, lines and total', 'PO', 'PO.rpt', 1, 1);
-- One vendor request of a group as it goes to the vendor, the quotation window's "Quick Report Shown".
INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM)
VALUES ('Request For Quotation', 'One vendor request of a group with its vendor, ship-to address, lines and total',
        'RFQ', 'RFQ.rpt', 1, 1);
-- The inventory query's results: the item list (the default), and each item's issues or stock-ins,
-- to which the results window adds the query's own dates.
INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM) VALUES
    ('Inventory - List', 'Stock items with type, location, manufacturer and quantity', 'Inventory',
     'Inventory_List.rpt', 1, 1),
    ('Inventory - Issues', 'Each item''s issues to jobs, sales and overhead, by date', 'Inventory Issue',
     'Inventory_Issue.rpt', 0, 1),
    ('Inventory - Stock-Ins', 'Each item''s stock-ins by hand, from purchase orders and from jobs, by date',
     'Inventory Stock', 'Inventory_Stock.rpt', 0, 1);
-- The spare parts kept for customers, the spare-parts window's quick reports.
INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM)
VALUES ('Spare Parts', 'Spare parts kept for customers by location, with quantities, prices and the day stored',
        'Spare Parts', 'Spare_Parts.rpt', 1, 1);
-- The tool crib's reports, each its module's default: the check-out, scrap and tool query results,
-- and the Reports menu's all-tools and junk-tools reports.
INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM) VALUES
    ('Tools - Checked Out', 'Tool check-outs with employee, job or overhead operation, out and back', 'Tools CheckedOut',
     'Tools_CheckedOut.rpt', 1, 1),
    ('Tools - Scrapped', 'Scrapped tools with employee, job or overhead operation, day and reason', 'Tools Scrapped',
     'Tools_Scrapped.rpt', 1, 1),
    ('Tools - Type', 'Tools by type with part number, manufacturer and location', 'Tools Type', 'Tools_Type.rpt', 1, 1),
    ('Tools - Location', 'Tools by location with part number, manufacturer and type', 'Tools Loc', 'Tools_Loc.rpt', 1,
     1),
    ('Tools - All Tools', 'All tools with part number, manufacturer, type and location', 'All Tools', 'All_Tools.rpt', 1,
     1),
    ('Tools - Junk Tools', 'Scrapped tools with employee, day and job', 'Junk Tools', 'Junk_Tools.rpt', 1, 1);
-- The schedule's report: the schedule window's quick report and the schedule query's results.
INSERT INTO Reports (Name, Description, Module, FileName, "Default", OEM)
VALUES ('Job Schedule', 'Jobs, their operations and entries', 'Schedule', 'Job_Schedule.rpt', 1, 1);

-- The rights catalogue: one code per secured menu item of the main window (the control's name),
-- the two sub-menus whose items go with them, and the right to see money fields. The top-level
-- menus are left out on purpose: a user granted only the job item must still see the Modules menu.
INSERT INTO SecurityObjects (ObjectName, SecurityCode, DisplayOrder) VALUES
    ('Modules - History', 'mnuHistory', 20),
    ('Modules - Crib Hall Manager', 'mnuFileCribhall', 30),
    ('Modules - Estimate', 'mnuFileEstimate', 40),
    ('Modules - Job', 'mnuFileJob', 50),
    ('Modules - Schedule', 'mnuSchedule', 60),
    ('Modules - Invoice', 'mnuInvoice', 70),
    ('Modules - Time Management', 'mnuFileTimeManagement', 80),
    ('Modules - Request For Quotation', 'mnuFileRequest', 90),
    ('Modules - Accounts Payable', 'mnuAP', 100),
    ('Modules - Purchase Order', 'mnuFilePurchaseOrder', 110),
    ('Modules - Customer', 'mnuFileCustomer', 120),
    ('Modules - Employee', 'mnuFileEmployee', 130),
    ('Modules - Vendor/Contractor', 'mnuFileVendor', 140),
    ('Modules - Inventory', 'mnuInventory', 150),
    ('Modules - Spare Parts', 'mnuFileSpareParts', 160),
    ('Modules - External', 'mnuExternal', 170),
    ('Modules - External - Vorlo', 'mnuFileVorlo', 180),
    ('Modules - External - Time Tracking', 'mnuFileBarcode', 190),
    ('Tables - Import/Export Quickbooks Data', 'mnuImport', 210),
    ('Tables - Import/Export Quickbooks Data - Employees', 'mnuImportEmp', 220),
    ('Tables - Import/Export Quickbooks Data - Customers', 'mnuImportCust', 230),
    ('Tables - Import/Export Quickbooks Data - Vendors', 'mnuVendors', 240),
    ('Tables - Import/Export Quickbooks Data - Terms', 'mnuImportTerms', 250),
    ('Tables - Operations', 'mnuTablesOperations', 260),
    ('Tables - Default Operations for Estimate/Job', 'mnuTablesDefaultOperations', 270),
    ('Tables - Manufacturers', 'mnuTablesManufacturers', 280),
    ('Tables - Fixed Cost Items', 'mnuTablesFixedCost', 290),
    ('Tables - Line Item Types', 'mnuTablesTypes', 300),
    ('Tables - Shifts', 'mnuTablesShifts', 310),
    ('Tables - Units of Measure', 'mnuTablesUnits', 320),
    ('Tables - Terms', 'mnuTablesTerms', 330),
    ('Tables - Countries', 'mnuCountry', 340),
    ('Tables - States / Provinces', 'mnuStates', 350),
    ('Utilities - Change Password', 'mnuUtilitiesChangePassword', 370),
    ('Utilities - Security Setup', 'mnuUtilitiesLoginSetup', 380),
    ('Utilities - Database Maintenance - Compact/Repair Database', 'mnuUtilitiesDMCompact', 390),
    ('Options - System Preferences', 'mnuUtilitiesSystemParameters', 410),
    ('Reports - Configure Reports', 'mnuOptionsReportsConfigure', 430),
    ('Reports - Common Reports', 'mnuCreports', 440),
    ('Show Currency Fields', 'ShowDollar', 450);

COMMIT;
