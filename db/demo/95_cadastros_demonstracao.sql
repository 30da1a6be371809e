-- What the registers of the manual-entry menu need on the demonstration installation: the revenue of the
-- non-tax active debt (the revenue look-up of "09.02" lists the analytic codes 1932...).
-- Read by the tests (template database) and by the demonstration installation of run.sh.

INSERT INTO RECTAB (CODRE, NOMRE, TIPO, CODRENUMERO, CODRE_ORIGEM, VALIDO)
VALUES ('1932.99.51.01', 'MULTAS APLICADAS PELO TRIBUNAL DE CONTAS DO ESTADO', 'A', '1932995101', '1932.99.51.01.00',
        'S');

COMMIT;
