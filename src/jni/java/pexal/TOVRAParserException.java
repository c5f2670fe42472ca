package pexal;

/** An error in SMT-LIB or SyGuS input text. */
public class TOVRAParserException extends TOVRAApiException
{
  private static final long serialVersionUID = 1L;

  public TOVRAParserException(String message)
  {
    super(message);
  }
}
